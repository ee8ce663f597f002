// The content between runs: the shipped files pass, and each broken value is refused with
// its file and field named.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/main/HeadlessRun.h"
#include "scene/progress/ProgressContent.h"

namespace game::content {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A copy of the game's four progress files to break one value in.
class ContentCopy {
public:
    // Makes a private temporary folder and copies the files into it. If the folder can't be made,
    // the path stays empty; a constructor can't use ASSERT, so the test checks Path() before going
    // on.
    ContentCopy() {
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // writable buffer and not a literal.
        std::string pattern = (fs::temp_directory_path() / "catrun-progress-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        path_ = pattern;
        for (std::string_view name :
             {ProgressContent::kItemsFile, ProgressContent::kProgressionFile,
              ProgressContent::kTasksFile, ProgressContent::kStoreFile})
            fs::copy_file(scene::DefaultAssetFolder() / "Data" / std::string(name),
                          path_ / std::string(name));
    }
    // Removes the folder with everything in it. The error_code overload reports failure without
    // throwing, which matters in a destructor, and the path is empty when no folder was made.
    ~ContentCopy() {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    // Reads one file, lets the caller change the parsed tree and writes it back. Call it before
    // loading, since the loader reads from disk.
    void Edit(std::string_view file, const std::function<void(Json&)>& change) {
        const fs::path p = path_ / std::string(file);
        // The input stream is a temporary that closes at the end of this statement, so the file is
        // no longer open for reading when it is rewritten below.
        Json j = Json::parse(std::ifstream(p));
        change(j);
        std::ofstream(p) << j.dump();
    }
    const fs::path& Path() const { return path_; }

private:
    // Empty means that the temporary folder could not be made.
    fs::path path_;
};

TEST(ProgressContentTest, TheShippedFilesPass) {
    ProgressContent c;
    std::vector<std::string> errors;
    // Both the return value and the list are checked, so a load that succeeds but still reports
    // something fails the test.
    EXPECT_TRUE(c.Load(scene::DefaultAssetFolder() / "Data", errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Rewards are stored by position, so equal sizes mean that no level up to the highest is left
    // without a slot.
    EXPECT_EQ(c.progression.rewards.size(), static_cast<std::size_t>(c.progression.MaxLevel))
        << "a reward slot for every level";
}

TEST(ProgressContentTest, EachBrokenValueIsNamed) {
    struct Case {
        std::string_view file;
        std::function<void(Json&)> change;
        std::string error;
    };
    // Each expected text starts with the file, then the field, then the reason. Range cases sit
    // close to the limit where they can: a reward value of 9 against 1..8, or a type of 6 against
    // 0..5. Some depend on the shipped data, such as MaxLevel 3, which fails because 30 rewards
    // are listed. Where an id is used twice, the later entry is the one named.
    const std::vector<Case> cases = {
        {ProgressContent::kItemsFile, [](Json& j) { j["items"][1]["price"] = -5; },
         "Items.json: items[1].price: -5 is outside 0..10000000"},
        {ProgressContent::kItemsFile, [](Json& j) { j["items"][2]["type"] = "hat"; },
         "Items.json: items[2].type: 'hat' is none of skin, eyes, boom, run"},
        {ProgressContent::kItemsFile, [](Json& j) { j["items"][3]["id"] = j["items"][1]["id"]; },
         "Items.json: items[3].id: 'black_skin' is used twice"},
        {ProgressContent::kItemsFile, [](Json& j) { j["items"][0]["prePurchased"] = false; },
         "Items.json: items: the default skin 'red_skin' must be an item"},
        {ProgressContent::kItemsFile,
         [](Json& j) { j["items"][1]["exclusions"] = Json::array({"eyes_1"}); },
         "Items.json: items[1].exclusions[0]: 'eyes_1' is not an item of type skin"},
        {ProgressContent::kItemsFile, [](Json& j) { j["items"][1]["price"] = 3e9; },
         "Items.json: items[1].price"},  // does not fit an int: refused by the reader
        {ProgressContent::kProgressionFile, [](Json& j) { j["MaxLevel"] = 0; },
         "Progression.json: MaxLevel: 0 is outside 1..1000"},
        {ProgressContent::kProgressionFile, [](Json& j) { j["NextLevelMultiplier"] = 100000; },
         "Progression.json: NextLevelMultiplier: 100000 is outside 1..1000"},
        {ProgressContent::kProgressionFile, [](Json& j) { j["rewards"][2]["value"] = 9; },
         "Progression.json: rewards[2].value: 9 is outside 1..8"},
        {ProgressContent::kProgressionFile,
         [](Json& j) { j["rewards"][9]["item"] = "golden_skin"; },
         "Progression.json: rewards[9].item: 'golden_skin' is not an item of Items.json"},
        {ProgressContent::kProgressionFile, [](Json& j) { j["rewards"] = Json::array(); },
         "Progression.json: rewards: needs at least one element"},
        {ProgressContent::kProgressionFile, [](Json& j) { j["MaxLevel"] = 3; },
         "Progression.json: rewards: 30 entries, at most 3"},
        {ProgressContent::kTasksFile, [](Json& j) { j["templates"][0]["max"] = 0; },
         "DailyTasks.json: templates[0].max: 0 is outside 1..100000"},
        {ProgressContent::kTasksFile, [](Json& j) { j["templates"][1]["consumableType"] = 6; },
         "DailyTasks.json: templates[1].consumableType: 6 is outside 0..5"},
        {ProgressContent::kTasksFile, [](Json& j) { j["templates"][8]["enemyName"] = ""; },
         "DailyTasks.json: templates[8].enemyName: must not be empty"},
        {ProgressContent::kTasksFile, [](Json& j) { j["templates"][2]["reward"] = Json::object(); },
         "DailyTasks.json: templates[2].reward.kind: a reward is needed here"},
        {ProgressContent::kTasksFile, [](Json& j) { j["dailyReward"]["kind"] = "gems"; },
         "DailyTasks.json: dailyReward.kind: 'gems' is none of coins, hp, item, cosmetic"},
        {ProgressContent::kStoreFile, [](Json& j) { j["healthPrice"] = 0; },
         "Store.json: healthPrice: 0 is outside 1..10000000"},
        {ProgressContent::kStoreFile,
         [](Json& j) {
             // Replaces the whole list, so index 0 is the bad pack whatever the file held.
             // nlohmann turns a braced list of pairs that start with a string into an object,
             // which gives one pack with two fields.
             j["coinPacks"] = Json::array({Json{{"coins", 0}, {"price", 10}}});
         },
         "Store.json: coinPacks[0].coins: 0 is outside 1..10000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Made anew for each case, so that only one value is broken at a time; the folder is
        // removed at the end of the pass.
        ContentCopy copy;
        ASSERT_FALSE(copy.Path().empty());
        copy.Edit(c.file, c.change);
        ProgressContent content;
        std::vector<std::string> errors;
        EXPECT_FALSE(content.Load(copy.Path(), errors));
        // The flag must agree with the return value, as other code can ask it later.
        EXPECT_FALSE(content.loaded) << "broken content is not used";
        bool found = false;
        // rfind with position 0 matches only at the start of the text, so the file name must come
        // first. The end is left open, which lets the price case of 3e9 give just the field and
        // leave the reader's wording free.
        for (const std::string& e : errors)
            found = found || e.rfind(c.error, 0) == 0;
        // The EXPECT calls above don't stop the test, so the list may be empty here and front()
        // needs the guard.
        EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors.front());
    }
}

// A phrase the content names that a language lacks shows its raw name in that language, and
// a coin reward's dialog that names another amount than it gives misleads the player.
TEST(ProgressContentTest, EveryPhraseItNamesIsInEveryLanguage) {
    ProgressContent c;
    std::vector<std::string> errors;
    // Fatal, since the phrases collected below come from this content.
    ASSERT_TRUE(c.Load(scene::DefaultAssetFolder() / "Data", errors));
    // One phrase to look up, with the place that names it for the failure message.
    struct Named {
        std::string where;
        std::string phrase;
        int coins = -1;  // a coin reward's message must name the amount
    };
    std::vector<Named> named;
    // Adds a reward's caption and message to the list. An empty kind means there is no reward, and
    // so no phrases to find. Only a coin reward passes its amount on; other kinds keep -1, which
    // turns the amount check off.
    const auto reward = [&](const std::string& where, const ProgressContent::Reward& r) {
        if (r.kind.empty())
            return;
        named.push_back({where + ".caption", r.caption});
        named.push_back({where + ".message", r.message, r.kind == "coins" ? r.value : -1});
    };
    for (std::size_t i = 0; i < c.progression.rewards.size(); ++i)
        reward("rewards[" + std::to_string(i) + "]", c.progression.rewards[i]);
    for (std::size_t i = 0; i < c.tasks.templates.size(); ++i) {
        const ProgressContent::Task& t = c.tasks.templates[i];
        const std::string where = "templates[" + std::to_string(i) + "]";
        named.push_back({where + ".title", t.title});
        named.push_back({where + ".description", t.description});
        reward(where + ".reward", t.reward);
    }
    // The daily reward is optional and may only be read when it is present.
    if (c.tasks.dailyReward)
        reward("dailyReward", *c.tasks.dailyReward);
    // With nothing collected, the loops below would pass without checking a phrase.
    ASSERT_FALSE(named.empty());

    int languages = 0;
    for (const fs::directory_entry& file :
         fs::directory_iterator(scene::DefaultAssetFolder() / "Localization")) {
        if (file.path().extension() != ".json")
            continue;
        ++languages;
        // One language per file: a flat table from phrase name to text.
        const Json table = Json::parse(std::ifstream(file.path()));
        for (const Named& n : named) {
            SCOPED_TRACE(file.path().filename().string() + ": " + n.where);
            // Fatal, because the table is const and reading a missing key from a const nlohmann
            // object is undefined.
            ASSERT_TRUE(table.contains(n.phrase)) << "no phrase '" << n.phrase << "'";
            if (n.coins >= 0) {
                // Looks for the amount in plain digits: a reward of 100 needs "100" somewhere in
                // the text, so a number written with separators or in words fails.
                EXPECT_NE(table[n.phrase].get<std::string>().find(std::to_string(n.coins)),
                          std::string::npos)
                    << table[n.phrase];
            }
        }
    }
    // Makes sure that the folder really held several languages, since a loop over no files would
    // pass as well.
    EXPECT_GE(languages, 2);
}

}  // namespace
}  // namespace game::content
