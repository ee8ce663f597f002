#pragma once
// The loot programmes file (Data/Loot.json). Item templates are object pool names; the
// pickups themselves come with the consumables.

#include <string>
#include <vector>

namespace game::content {

struct LootFile {
    struct Item {
        int lootType = 0;  // LootType
        int amount = 0;
        std::vector<std::string> lootPrefabs;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("lootType", self.lootType);
            v("amount", self.amount);
            v("lootPrefabs", self.lootPrefabs);
        }
    };
    struct Sequence {
        std::string name;
        std::vector<Item> items;
        std::string KolbasaKorobPrefab;
        std::string FillKorobPrefab;
        std::vector<std::string> BoostKorobPrefabs;
        float kolbasaKooldown = 0.0f;
        std::string fillBoxes;  // name of the shared count; empty: none
        bool incrementFillBoxes = false;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("items", self.items);
            v("KolbasaKorobPrefab", self.KolbasaKorobPrefab);
            v("FillKorobPrefab", self.FillKorobPrefab);
            v("BoostKorobPrefabs", self.BoostKorobPrefabs);
            v("kolbasaKooldown", self.kolbasaKooldown);
            v("fillBoxes", self.fillBoxes);
            v("incrementFillBoxes", self.incrementFillBoxes);
        }
    };

    std::vector<Sequence> sequences;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("sequences", self.sequences);
    }
};

}  // namespace game::content
