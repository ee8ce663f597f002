#pragma once
// The "connecting" overlay a screen shows while a reconnection is attempted; the
// reconnection manager only says when to show and hide it.

namespace game {

class IReconnectionOverlay {
public:
    virtual ~IReconnectionOverlay() = default;
    virtual void ShowOverlay() = 0;
    virtual void HideOverlay() = 0;
};

}  // namespace game
