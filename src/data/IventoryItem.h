#pragma once
// One owned item as the profile keeps it and stores it under "Inventory" (the name lacks its
// first n, and so does the stored data's record name: keep both).

#include <string>

namespace game {

struct IventoryItem {
    std::string ItemID;
    std::string ItemName;
    std::string ItemDescription;

    bool operator==(const IventoryItem&) const = default;

    // JSON member order is the stored format.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("ItemID", self.ItemID);
        v("ItemName", self.ItemName);
        v("ItemDescription", self.ItemDescription);
    }
};

}  // namespace game
