#pragma once
// The registry of the cats that are enabled, shared by every part given it in the scene
// (run states, GUI, menu, analytics). Cats add themselves when enabled and remove
// themselves when disabled; subscribers are told after each change, in subscription order.

#include <vector>

#include "platform/events/Event.h"

namespace game {

class CatController;

class PlayersDB {
public:
    platform::Event<CatController*> OnCatAddChange;
    platform::Event<CatController*> OnCatRemovedChange;

    // Appends (no duplicate check), then tells the add subscribers.
    void Add(CatController* cat);
    // Removes the first occurrence, if any, then tells the removal subscribers (also when
    // the cat was not there).
    void Del(CatController* cat);
    // The live list, in registration order.
    std::vector<CatController*>& GetCats() { return cats; }
    // The first registered cat, or null.
    CatController* First() const { return cats.empty() ? nullptr : cats.front(); }

private:
    std::vector<CatController*> cats;
};

}  // namespace game
