#include "data/PlayersDB.h"

#include <algorithm>

namespace game {

void PlayersDB::Add(CatController* cat) {
    cats.push_back(cat);
    OnCatAddChange.Raise(cat);
}

void PlayersDB::Del(CatController* cat) {
    const auto it = std::find(cats.begin(), cats.end(), cat);
    if (it != cats.end())
        cats.erase(it);
    OnCatRemovedChange.Raise(cat);
}

}  // namespace game
