#pragma once
// The rainbow trail running effect: the running state shows it when its item is active and
// purchased.

namespace game {

class IRainbow {
public:
    virtual ~IRainbow() = default;
    virtual void SetVisibleIfActive() = 0;
};

}  // namespace game
