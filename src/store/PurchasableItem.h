#pragma once
// A cosmetic item as the components that follow it see it: its slot and its name (the
// profile records the chosen name of each slot). Ownership and use come with the store.

#include <string>

namespace game {

struct PurchasableItem {
    std::string prefType;  // "skin", "eyes", "boom", "run"
    std::string prefName;
};

}  // namespace game
