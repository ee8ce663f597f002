#pragma once
// The loot programmes file (Data/Loot.json). Item templates are object pool names; the
// pickups themselves come with the consumables.

#include <string>
#include <vector>

#include "scene/content/FieldLimit.h"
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

    // A shared count the programmes name (fillBoxes): a constant, or a value that starts
    // at 0 and grows with incrementFillBoxes. A count listed nowhere here is such a value.
    struct Count {
        std::string name;
        bool useConstant = false;
        int ConstantValue = 0;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("useConstant", self.useConstant);
            v("ConstantValue", self.ConstantValue);
        }
    };

    std::vector<Sequence> sequences;
    std::vector<Count> counts;

    // What the game relies on (see ContentLimits.h).
    static constexpr FieldLimit kLimits[] = {
        {"sequences", 0, 256},
        {"sequences[].items", 0, 1024},
        {"sequences[].items[].lootType", 0, 3},
        {"sequences[].items[].amount", 0, 100},
        {"sequences[].items[].lootPrefabs", 0, 64},
        {"sequences[].BoostKorobPrefabs", 0, 64},
        {"sequences[].kolbasaKooldown", 0, 3600},
        {"counts", 0, 64},
        {"counts[].ConstantValue", 0, 20},
    };

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("sequences", self.sequences);
        v("counts", self.counts);
    }
};

}  // namespace game::content
