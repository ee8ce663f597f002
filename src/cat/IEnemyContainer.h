#pragma once
// A row of crossing dogs, as the pause state stops it: the identity its crossing tweens
// are created with.

namespace game {

class IEnemyContainer {
public:
    virtual ~IEnemyContainer() = default;
    virtual const void* TweenTarget() const = 0;
};

}  // namespace game
