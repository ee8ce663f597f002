#pragma once
// The laser dot the cat chases, as the run states park and show it.

namespace game {

class ILaserPointer {
public:
    virtual ~ILaserPointer() = default;
    // Back in front of the cat, not swinging.
    virtual void Reset() = 0;
    // Shows or hides the dot and its trail.
    virtual void SetActive(bool active) = 0;
};

}  // namespace game
