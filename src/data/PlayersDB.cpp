/*
 * Keeps the enabled cats as weak handles in registration order: Add and Del change the list and
 * then raise an event, while the readers skip handles whose cat is gone.
 */
#include "data/PlayersDB.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace game {

void PlayersDB::Add(CatController* cat) {
    if (cat == nullptr) {
        platform::Log::Warning("PlayersDB: refused to add a null cat");
        return;
    }
    created = true;
    cats.emplace_back(cat);
    // Raised after the append, so a subscriber that reads the registry already finds the cat in
    // it.
    OnCatAddChange.Raise(cat);
}

void PlayersDB::Del(CatController* cat) {
    if (!created)
        return;
    const platform::Handle<CatController> handle(cat);
    // Only the first match goes: with A, B, A registered, Del(A) leaves B, A.
    const auto it = std::find(cats.begin(), cats.end(), handle);
    if (it != cats.end())
        cats.erase(it);
    OnCatRemovedChange.Raise(cat);
}

std::vector<CatController*> PlayersDB::GetCats() const {
    std::vector<CatController*> live;
    live.reserve(cats.size());
    GetCats(live);
    return live;
}

void PlayersDB::GetCats(std::vector<CatController*>& out) const {
    out.clear();
    for (const auto& handle : cats) {
        if (CatController* cat = handle.Get())
            out.push_back(cat);
    }
}

CatController* PlayersDB::FirstCat() const {
    for (const auto& handle : cats) {
        if (CatController* cat = handle.Get())
            return cat;
    }
    return nullptr;
}

}  // namespace game
