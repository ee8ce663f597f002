#pragma once
// One item of an inventory as the data manager hands it to the profile (message 1014). The
// member names start lower-case, unlike IventoryItem.

#include <string>

namespace game {

struct ItemData {
    std::string itemID;
    std::string itemName;
    std::string itemDescription;

    bool operator==(const ItemData&) const = default;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("itemID", self.itemID);
        v("itemName", self.itemName);
        v("itemDescription", self.itemDescription);
    }
};

}  // namespace game
