#pragma once
// The "connecting" overlay over the whole screen while a reconnection is attempted: a dark
// shade that keeps taps from what is behind it, a plate with the message and a cancel
// control, and dots that count up on real time (the world may be frozen), so it reads
// over any room and shows that something is going on.

#include "data/IReconnectionOverlay.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"

namespace game {

class ReconnectionOverlay : public platform::Component, public IReconnectionOverlay {
public:
    static constexpr double kDotSeconds = 0.4;

    // What is shown and hidden; its own object when unset.
    platform::Handle<platform::GameObject> visuals;
    platform::Handle<platform::Text> dots;

    void ShowOverlay() override;
    void HideOverlay() override;
    bool Visible() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    platform::GameObject& Visuals() const;

    double shownAt = 0.0;
    int shownDots = -1;
};

}  // namespace game
