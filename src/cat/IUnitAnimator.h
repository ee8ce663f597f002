#pragma once
// The animator of a walking unit, as the unit drives it: the integer parameter "state"
// (CatState values) and a query of the state the animator is in ("catIdle", "catRun"...).
// The animator component implements this, or a thin adapter points it at one. A unit
// without an animator keeps its state itself and animates nothing.

#include <string_view>

namespace game {

class IUnitAnimator {
public:
    virtual ~IUnitAnimator() = default;
    virtual void SetInteger(std::string_view parameter, int value) = 0;
    // Whether the animator's present state on the layer has this name.
    virtual bool IsInState(int layer, std::string_view stateName) const = 0;
};

}  // namespace game
