/*
 * Reads four JSON files into one set of records, then checks their values, also against each
 * other. Load passes each file through Read, which appends the reader's errors, and calls Check
 * only if none were added, so that half-read records are not judged. Check walks items, levels,
 * tasks and store in turn and hands single values to small helpers, which append a line per
 * problem to one shared list instead of stopping. Items are tested against the highest level and
 * cosmetic rewards against the items, so all the records have to be filled before Check runs.
 */
#include "scene/progress/ProgressContent.h"

#include <set>

#include "platform/json/Json.h"

namespace game::content {
namespace {

using Errors = std::vector<std::string>;

// The start of a problem line, with the closing space included so callers append their text
// directly: "Store.json" and "healthPrice" give "Store.json: healthPrice: ".
std::string At(std::string_view file, const std::string& field) {
    return std::string(file) + ": " + field + ": ";
}

std::string Index(std::string_view list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Both ends are allowed values. With 0..200, a value of 200 passes and 201 adds "201 is outside
// 0..200" after the file and field.
void Range(std::string_view file, const std::string& field, int value, int low, int high,
           Errors& out) {
    if (value < low || value > high)
        out.push_back(At(file, field) + std::to_string(value) + " is outside " +
                      std::to_string(low) + ".." + std::to_string(high));
}

void Name(std::string_view file, const std::string& field, const std::string& value, Errors& out) {
    // Empty and too long exclude each other, so a name gets at most one line here. The length is
    // counted in bytes: 64 pass and 65 do not, and a letter that takes two bytes in UTF-8 counts
    // twice.
    if (value.empty())
        out.push_back(At(file, field) + "must not be empty");
    else if (value.size() > static_cast<std::size_t>(ProgressContent::kMaxNameLength))
        out.push_back(At(file, field) + "is longer than " +
                      std::to_string(ProgressContent::kMaxNameLength) + " characters");
}

void Count(std::string_view file, const std::string& field, std::size_t count, int high,
           Errors& out) {
    // The limit must not be negative: the cast would turn -1 into the largest size and let every
    // list through.
    if (count > static_cast<std::size_t>(high))
        out.push_back(At(file, field) + std::to_string(count) + " entries, at most " +
                      std::to_string(high));
}

bool IsSlot(std::string_view type) {
    return type == "skin" || type == "eyes" || type == "boom" || type == "run";
}

void CheckReward(const ProgressContent& c, std::string_view file, const std::string& field,
                 const ProgressContent::Reward& r, bool allowNone, Errors& out) {
    // An empty kind ends the check whether or not it is allowed, so the other fields of a missing
    // reward are not looked at. Tasks pass allowNone as false; levels and the daily reward pass
    // true.
    if (r.kind.empty()) {
        if (!allowNone)
            out.push_back(At(file, field + ".kind") + "a reward is needed here");
        return;
    }
    if (r.kind == "coins") {
        Range(file, field + ".value", r.value, 1, ProgressContent::kMaxRewardCoins, out);
    } else if (r.kind == "hp") {
        Range(file, field + ".value", r.value, 1, 8, out);  // health is 1..9
    } else if (r.kind == "item") {
        // Only the form of the id is checked for this kind. A cosmetic, below, is looked up among
        // the items read from Items.json, so its id has to exist there.
        Name(file, field + ".item", r.item, out);
    } else if (r.kind == "cosmetic") {
        if (c.FindItem(r.item) == nullptr)
            out.push_back(At(file, field + ".item") + "'" + r.item + "' is not an item of " +
                          std::string(ProgressContent::kItemsFile));
    } else {
        out.push_back(At(file, field + ".kind") + "'" + r.kind +
                      "' is none of coins, hp, item, cosmetic");
    }
    if (r.message.empty())
        out.push_back(At(file, field + ".message") + "a reward needs the phrase of its dialog");
}

template <class Record>
void Read(const std::filesystem::path& dir, std::string_view name, Record& record, Errors& out) {
    const std::filesystem::path path = dir / std::filesystem::path(std::string(name));
    const platform::JsonReadResult result = platform::ReadJsonFile(path, record);
    const std::string prefix = path.string();
    // Each error is taken as a copy because its start may be rewritten. With the path
    // "data/Items.json", an error "data/Items.json: x" becomes "Items.json: x"; an error that
    // starts otherwise is kept as it is.
    for (std::string e : result.Errors()) {
        // Named by the file's name, as every content problem is.
        if (e.rfind(prefix, 0) == 0)
            e = std::string(name) + e.substr(prefix.size());
        out.push_back(std::move(e));
    }
}

}  // namespace

const ProgressContent::Item* ProgressContent::FindItem(std::string_view id) const {
    // A linear search that gives the first match, or null for an unknown id. The pointer leads
    // into the items vector, so it holds only until that vector is changed.
    for (const Item& item : items.items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

bool ProgressContent::Load(const std::filesystem::path& dataDir, Errors& errors) {
    // The caller's list may already hold problems from elsewhere. Comparing with this count makes
    // the result depend only on what this call adds.
    const std::size_t before = errors.size();
    Read(dataDir, kItemsFile, items, errors);
    Read(dataDir, kProgressionFile, progression, errors);
    Read(dataDir, kTasksFile, tasks, errors);
    Read(dataDir, kStoreFile, store, errors);
    if (errors.size() == before)
        Check(errors);
    // Compared again because Check may have added problems too. After a failure the records keep
    // whatever was read, and only this flag tells that they were not accepted.
    loaded = errors.size() == before;
    return loaded;
}

void ProgressContent::Check(Errors& out) const {
    // Items.
    const std::string_view itemsFile = kItemsFile;
    Count(itemsFile, "items", items.items.size(), kMaxItems, out);
    std::set<std::string, std::less<>> ids;
    for (std::size_t i = 0; i < items.items.size(); ++i) {
        const Item& item = items.items[i];
        const std::string at = Index("items", i);
        Name(itemsFile, at + ".id", item.id, out);
        // The insert fails for an id already seen, so the later of two equal ids is the one
        // reported.
        if (!ids.insert(item.id).second)
            out.push_back(At(itemsFile, at + ".id") + "'" + item.id + "' is used twice");
        if (!IsSlot(item.type))
            out.push_back(At(itemsFile, at + ".type") + "'" + item.type +
                          "' is none of skin, eyes, boom, run");
        Range(itemsFile, at + ".price", item.price, 0, kMaxPrice, out);
        // The upper end comes from Progression.json: with a MaxLevel of 30, an item of level 31 is
        // reported although it is within the file's own limit.
        Range(itemsFile, at + ".level", item.level, 0, progression.MaxLevel, out);
        Count(itemsFile, at + ".exclusions", item.exclusions.size(), kMaxItems, out);
        for (std::size_t e = 0; e < item.exclusions.size(); ++e) {
            const Item* other = FindItem(item.exclusions[e]);
            // The type is compared as well as the id, so a skin can exclude another skin but not a
            // pair of eyes.
            if (other == nullptr || other->type != item.type)
                out.push_back(At(itemsFile, at + "." + Index("exclusions", e)) + "'" +
                              item.exclusions[e] + "' is not an item of type " + item.type);
        }
        if (item.animOverrides.size() > 2)
            out.push_back(At(itemsFile, at + ".animOverrides") + "at most a body and a head");
    }
    // The profile starts with one of each slot; those must be owned from the start.
    for (const auto& [slot, id] :
         {std::pair{"skin", "red_skin"}, std::pair{"eyes", "eyes_0"},
          std::pair{"run", "noruneffect"}, std::pair{"boom", "impact_boom"}}) {
        // Each default needs all three: the id exists, its type is the slot's, and it is marked
        // prePurchased. Renaming one of these ids in Items.json therefore means changing it here
        // too.
        const Item* item = FindItem(id);
        if (item == nullptr || item->type != slot || !item->prePurchased)
            out.push_back(At(itemsFile, "items") + "the default " + std::string(slot) + " '" + id +
                          "' must be an item of that type owned from the start");
    }

    // Levels and rewards.
    const std::string_view levels = kProgressionFile;
    Range(levels, "MaxLevel", progression.MaxLevel, 1, kMaxLevelLimit, out);
    Range(levels, "BaseNextLevelValue", progression.BaseNextLevelValue, 1, kMaxBasePoints, out);
    Range(levels, "NextLevelMultiplier", progression.NextLevelMultiplier, 1, kMaxMultiplier, out);
    // The floor of 1 keeps a zero or negative MaxLevel, already reported above, from becoming a
    // useless limit: -5 gives 1 here instead of a huge size after the cast in Count.
    Count(levels, "rewards", progression.rewards.size(), std::max(1, progression.MaxLevel), out);
    if (progression.rewards.empty())
        out.push_back(At(levels, "rewards") + "needs at least one element");
    // Count has reported a list that is too long but does not shorten it, so the loop has its own
    // bound and the number of problem lines stays limited.
    for (std::size_t i = 0; i < progression.rewards.size() && i < kMaxLevelLimit; ++i)
        CheckReward(*this, levels, Index("rewards", i), progression.rewards[i], true, out);

    // Daily tasks.
    const std::string_view tasksFile = kTasksFile;
    Count(tasksFile, "templates", tasks.templates.size(), kMaxTemplates, out);
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < tasks.templates.size() && i < kMaxTemplates; ++i) {
        const Task& t = tasks.templates[i];
        const std::string at = Index("templates", i);
        Name(tasksFile, at + ".name", t.name, out);
        if (!names.insert(t.name).second)
            out.push_back(At(tasksFile, at + ".name") + "'" + t.name + "' is used twice");
        if (t.kind != "collect" && t.kind != "run" && t.kind != "boxes" && t.kind != "closeToEnemy")
            out.push_back(At(tasksFile, at + ".kind") + "'" + t.kind +
                          "' is none of collect, run, boxes, closeToEnemy");
        Range(tasksFile, at + ".max", t.max, 1, kMaxTaskCount, out);
        Range(tasksFile, at + ".consumableType", t.consumableType, 0, 5, out);
        // The enemy's name is required for this kind alone; other kinds may leave it empty.
        if (t.kind == "closeToEnemy")
            Name(tasksFile, at + ".enemyName", t.enemyName, out);
        if (t.title.empty())
            out.push_back(At(tasksFile, at + ".title") + "must not be empty");
        CheckReward(*this, tasksFile, at + ".reward", t.reward, false, out);
    }
    // The whole daily reward may be absent, and if present it may still have an empty kind. A
    // task's reward, by contrast, must have one.
    if (tasks.dailyReward)
        CheckReward(*this, tasksFile, "dailyReward", *tasks.dailyReward, true, out);

    // Store.
    const std::string_view storeFile = kStoreFile;
    Range(storeFile, "healthPrice", store.healthPrice, 1, kMaxPrice, out);
    Range(storeFile, "thresholdCoins", store.thresholdCoins, 0, kMaxPrice, out);
    Count(storeFile, "coinPacks", store.coinPacks.size(), kMaxCoinPacks, out);
    for (std::size_t i = 0; i < store.coinPacks.size() && i < kMaxCoinPacks; ++i) {
        Range(storeFile, Index("coinPacks", i) + ".coins", store.coinPacks[i].coins, 1, kMaxPrice,
              out);
        // A pack may cost 0 but, by the check before, must give at least one coin.
        Range(storeFile, Index("coinPacks", i) + ".price", store.coinPacks[i].price, 0, kMaxPrice,
              out);
    }
}

}  // namespace game::content
