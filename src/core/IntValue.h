#pragma once
// An observable integer kept in a shared data asset (the coin balance, the level, the
// cat's health), shared by reference between the profile, the run and the HUD.
//
// A write first tells the listeners (new value, new value minus the stored variable, even
// while the constant is in use), then stores the value unless the constant is in use.
// Listeners therefore read the old value through Value() and get the new one as argument.
// Every write notifies, also one that changes nothing (delta 0). A delta beyond the int
// range is given as the nearest int limit.
// A listener may write the value again: that nested write is the one that stays (the outer
// write does not overwrite it afterwards), and it is the last value every listener is told:
// the nested write reaches them all, and the outer one goes no further. Listeners added or removed
// by a listener follow the event rules (platform/events/Event.h), so the walk never breaks.

#include <cstdint>

#include "platform/events/Event.h"

namespace game {

class IntValue {
public:
    platform::Event<int, int> OnVariableChange;  // (newVal, delta)
    bool useConstant = true;
    int ConstantValue = 0;

    int Value() const { return useConstant ? ConstantValue : value; }
    void SetValue(int v);

private:
    int value = 0;
    std::uint64_t writes = 0;
};

}  // namespace game
