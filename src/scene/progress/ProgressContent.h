#pragma once
// The content of everything between runs, read from the data folder: the cosmetic items
// (Items.json), the levels and their rewards (Progression.json), the daily task pool and the
// daily reward (DailyTasks.json), the store's prices (Store.json).
//
// Every number is range-checked where it is read and every list bounded; each problem is
// reported as "<file>: <field>: <what>", and a file with problems is not used (the game
// refuses to start on broken content). The checks live in Check(), apart from reading, so
// the shared validation can take them over as they are.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/content/FieldLimit.h"

namespace game::content {

struct ProgressContent {
    static constexpr std::string_view kItemsFile = "Items.json";
    static constexpr std::string_view kProgressionFile = "Progression.json";
    static constexpr std::string_view kTasksFile = "DailyTasks.json";
    static constexpr std::string_view kStoreFile = "Store.json";

    // Limits the game relies on.
    static constexpr int kMaxItems = 200;
    static constexpr int kMaxPrice = 10000000;
    static constexpr int kMaxLevelLimit = 1000;
    static constexpr int kMaxBasePoints = 1000000;
    static constexpr int kMaxMultiplier = 1000;
    static constexpr int kMaxRewardCoins = 1000000;
    static constexpr int kMaxTemplates = 64;
    static constexpr int kMaxTaskCount = 100000;
    static constexpr int kMaxCoinPacks = 12;
    static constexpr int kMaxNameLength = 64;

    // A reward: kind "" (none), "coins", "hp", "item" (a catalogue item id) or "cosmetic"
    // (an item of Items.json).
    struct Reward {
        std::string kind;
        int value = 0;
        std::string item;
        bool faceItem = false;
        std::string icon;  // sprite name
        std::string prefix;
        std::string caption;  // phrase names
        std::string message;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("kind", self.kind);
            v("value", self.value);
            v("item", self.item);
            v("faceItem", self.faceItem);
            v("icon", self.icon);
            v("prefix", self.prefix);
            v("caption", self.caption);
            v("message", self.message);
        }
    };

    struct Item {
        std::string id;
        std::string type;  // "skin", "eyes", "boom", "run"
        std::string icon;
        int price = 0;
        int level = 0;
        bool prePurchased = false;
        // Items it switches off; empty: every other item of its type.
        std::vector<std::string> exclusions;
        // Skins: the art of the body and of the head that replaces the default cat's.
        std::vector<std::string> animOverrides;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("id", self.id);
            v("type", self.type);
            v("icon", self.icon);
            v("price", self.price);
            v("level", self.level);
            v("prePurchased", self.prePurchased);
            v("exclusions", self.exclusions);
            v("animOverrides", self.animOverrides);
        }
    };
    struct ItemsFile {
        std::vector<Item> items;
        // What the game relies on (see ContentLimits.h); Check adds what ties fields
        // together (a level within the levels, known exclusions).
        static constexpr game::content::FieldLimit kLimits[] = {
            {"items", 0, kMaxItems},
            {"items[].price", 0, kMaxPrice},
            {"items[].level", 0, kMaxLevelLimit},
            {"items[].exclusions", 0, kMaxItems},
            {"items[].animOverrides", 0, 8},
        };
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("items", self.items);
        }
    };

    struct ProgressionFile {
        int MaxLevel = 30;
        int BaseNextLevelValue = 60;
        int NextLevelMultiplier = 1;
        // Element k is the reward for reaching level k+1.
        std::vector<Reward> rewards;
        static constexpr game::content::FieldLimit kLimits[] = {
            {"MaxLevel", 1, kMaxLevelLimit},
            {"BaseNextLevelValue", 1, kMaxBasePoints},
            {"NextLevelMultiplier", 1, kMaxMultiplier},
            {"rewards", 0, kMaxLevelLimit},
            // By kind (coins, health) in Check.
            {"rewards[].value", -kMaxRewardCoins, kMaxRewardCoins},
        };
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("MaxLevel", self.MaxLevel);
            v("BaseNextLevelValue", self.BaseNextLevelValue);
            v("NextLevelMultiplier", self.NextLevelMultiplier);
            v("rewards", self.rewards);
        }
    };

    struct Task {
        std::string kind;  // "collect", "run", "boxes", "closeToEnemy"
        std::string name;
        std::string icon;
        int max = 1;
        std::string title;  // phrase names
        std::string description;
        bool resetOnHit = false;
        bool resetOnNewGame = false;
        int consumableType = 0;
        std::string enemyName;
        Reward reward;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("kind", self.kind);
            v("name", self.name);
            v("icon", self.icon);
            v("max", self.max);
            v("title", self.title);
            v("description", self.description);
            v("resetOnHit", self.resetOnHit);
            v("resetOnNewGame", self.resetOnNewGame);
            v("consumableType", self.consumableType);
            v("enemyName", self.enemyName);
            v("reward", self.reward);
        }
    };
    struct TasksFile {
        std::vector<Task> templates;
        std::optional<Reward> dailyReward;
        static constexpr game::content::FieldLimit kLimits[] = {
            {"templates", 0, kMaxTemplates},
            {"templates[].max", 1, kMaxTaskCount},
            {"templates[].consumableType", 0, 5},
            {"templates[].reward.value", -kMaxRewardCoins, kMaxRewardCoins},
            {"dailyReward.value", -kMaxRewardCoins, kMaxRewardCoins},
        };
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("templates", self.templates);
            v("dailyReward", self.dailyReward);
        }
    };

    struct CoinPack {
        int coins = 0;
        int price = 0;  // cents
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("coins", self.coins);
            v("price", self.price);
        }
    };
    struct StoreFile {
        int healthPrice = 100;
        int thresholdCoins = 100;
        std::vector<CoinPack> coinPacks;
        static constexpr game::content::FieldLimit kLimits[] = {
            {"healthPrice", 1, kMaxPrice},       {"thresholdCoins", 0, kMaxPrice},
            {"coinPacks", 0, kMaxCoinPacks},     {"coinPacks[].coins", 1, kMaxPrice},
            {"coinPacks[].price", 0, kMaxPrice},
        };
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("healthPrice", self.healthPrice);
            v("thresholdCoins", self.thresholdCoins);
            v("coinPacks", self.coinPacks);
        }
    };

    ItemsFile items;
    ProgressionFile progression;
    TasksFile tasks;
    StoreFile store;
    bool loaded = false;  // read and checked without a problem

    // Reads the four files and checks them; false (with the problems appended) when any
    // could not be read or holds a value out of range.
    bool Load(const std::filesystem::path& dataDir, std::vector<std::string>& errors);
    // The range checks of the read records.
    void Check(std::vector<std::string>& errors) const;
    const Item* FindItem(std::string_view id) const;
};

}  // namespace game::content
