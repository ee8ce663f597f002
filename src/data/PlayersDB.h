#pragma once
// The registry of the cats that are enabled (a data asset shared by everything given it):
// a cat adds itself when enabled and removes itself when disabled, which also happens when
// it is destroyed.
//
// GetCats() hands out a copy, so a caller may enable or disable cats (and so change the
// registry) while it walks the list. The list keeps weak handles: a cat destroyed without
// removing itself is skipped instead of dangling.

#include <vector>

#include "cat/CatController.h"
#include "platform/events/Event.h"
#include "platform/object/Object.h"

namespace game {

class PlayersDB {
public:
    // Told after a cat was added / after a removal was asked for, with the cat. Subscribers
    // are called in the order they subscribed; Add/Connect and Remove are the subscribe and
    // unsubscribe operations.
    platform::Event<CatController*> OnCatAddChange;
    platform::Event<CatController*> OnCatRemovedChange;

    // Appends the cat (no duplicate check), then tells OnCatAddChange. A null cat is
    // refused with a warning.
    void Add(CatController* cat);
    // Removes the first occurrence of the cat, if any, and tells OnCatRemovedChange even
    // when the cat was not there. Does nothing at all before the first Add.
    void Del(CatController* cat);
    // The live registered cats in registration order, as a copy.
    std::vector<CatController*> GetCats() const;
    // The same copy into a list the caller keeps (cleared first): what the per-frame
    // callers use, as a kept list allocates nothing once it has grown to the registry.
    void GetCats(std::vector<CatController*>& out) const;
    // The first live registered cat (the player's), or null; allocates nothing.
    CatController* FirstCat() const;

private:
    std::vector<platform::Handle<CatController>> cats;
    bool created = false;
};

}  // namespace game
