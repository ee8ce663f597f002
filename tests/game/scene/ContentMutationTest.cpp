// Hostile edits of the shipped content, a few hundred, seeded: each one is either refused
// at load with every line naming its file, or loads, passes the checker's walk and plays.
// Nothing may crash, hang or trip the sanitizers.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "scene/content/ContentChecker.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"
#include "scene/progress/ProgressContent.h"

namespace game::content {
namespace {

namespace fs = std::filesystem;

// The files that are copied, mutated and accepted as the start of an error line. A position here
// is also the index into the originals, and the order decides which random draws a file gets.
constexpr std::array<std::string_view, 12> kFiles = {GameContent::kRoomTemplatesFile,
                                                     GameContent::kProgrammeFile,
                                                     GameContent::kLootFile,
                                                     GameContent::kRunFile,
                                                     GameContent::kCatAnimationsFile,
                                                     GameContent::kFurnitureFile,
                                                     GameContent::kPickupsFile,
                                                     ProgressContent::kItemsFile,
                                                     ProgressContent::kProgressionFile,
                                                     ProgressContent::kTasksFile,
                                                     ProgressContent::kStoreFile,
                                                     GameContent::kDressingFile};

// The files whose lists HugeList knows how to grow; the others are cut short instead.
bool HasHugeList(std::string_view file) {
    // HugeList has a branch for the first three and treats whatever else it is given as the run
    // settings, so a file added here needs its own branch there.
    return file == GameContent::kRoomTemplatesFile || file == GameContent::kProgrammeFile ||
           file == GameContent::kLootFile || file == GameContent::kRunFile;
}

// Binary mode keeps the bytes as they are, so the offsets used by the edits match the file.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The [begin, end) spans of the number tokens outside strings.
std::vector<std::pair<std::size_t, std::size_t>> Numbers(const std::string& text) {
    // A plain scan with one flag for being inside a string; it does not parse the JSON. For "a1":
    // -2.5 it returns one span covering -2.5, since the 1 is part of a string.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < text.size() &&
                   std::string_view("0123456789.eE+-").find(text[end]) != std::string_view::npos)
                ++end;
            spans.emplace_back(i, end);
            // The loop's own increment then moves on to the first character after the number.
            i = end - 1;
        }
    }
    return spans;
}

// Grows one list of a record to a length far past any limit, through the record itself.
std::string HugeList(std::string_view file, const std::string& text, std::mt19937& random) {
    // Fills up with copies of the first entry; a list that is empty stays empty, as there is
    // nothing to copy.
    const auto grow = [&](auto& list, std::size_t size) {
        if (!list.empty())
            list.resize(size, list.front());
    };
    // Gives 1100 to 5099 entries. Templates get a tenth of that, 110 to 509.
    const std::size_t size = 1100 + random() % 4000;  // past every limit, templates' too
    if (file == GameContent::kRoomTemplatesFile) {
        RoomTemplatesFile r;
        (void)platform::FromJson(text, r);
        switch (random() % 3) {
            case 0:
                grow(r.doorLayouts.front().slots, size);
                break;
            case 1:
                grow(r.templates, size / 10);
                break;
            default:
                grow(r.decorations, size);
                break;
        }
        return platform::ToJson(r);
    }
    if (file == GameContent::kProgrammeFile) {
        RoomProgrammeFile p;
        (void)platform::FromJson(text, p);
        if (random() % 2 == 0)
            grow(p.sequences.front().steps, size);
        else
            grow(p.blocks, size);
        return platform::ToJson(p);
    }
    if (file == GameContent::kLootFile) {
        LootFile l;
        (void)platform::FromJson(text, l);
        grow(l.sequences.front().items, size);
        return platform::ToJson(l);
    }
    RunSettingsFile s;
    (void)platform::FromJson(text, s);
    grow(s.speedup, size);
    return platform::ToJson(s);
}

// Makes one random edit. Out of ten kinds, 0 to 5 replace a number, 6 cuts the text short, 7
// inserts a character, 8 removes one, and 9 grows a list or cuts. A text without numbers that
// draws 0 to 5 falls through to the last two branches. The text must not be empty, because its
// size is used as a divisor.
std::string Mutate(std::string_view file, std::string text, std::mt19937& random) {
    // Mixes int edges, 2147483648 as one past the int range, 1e39 as a value a double holds but a
    // float does not, and tokens of the wrong JSON type.
    static const char* const kValues[] = {
        "2147483647", "-2147483648", "2147483648", "-1",    "0",    "1e300", "-1e-300", "0.5",
        "1000000",    "-1000000",    "1e39",       "\"x\"", "null", "true",  "[]",      "{}"};
    const auto numbers = Numbers(text);
    const unsigned kind = random() % 10;
    if (kind < 6 && !numbers.empty()) {
        const auto [begin, end] = numbers[random() % numbers.size()];
        text.replace(begin, end - begin, kValues[random() % std::size(kValues)]);
    } else if (kind == 6) {
        // The new length is at most one less than the old, so something is always lost; it may
        // also be zero, leaving an empty file.
        text.resize(random() % text.size());
    } else if (kind == 7) {
        text.insert(random() % text.size(), 1, "{}[],:\"0-"[random() % 9]);
    } else if (kind == 8) {
        text.erase(random() % text.size(), 1);
    } else if (HasHugeList(file)) {
        text = HugeList(file, text, random);
    } else {
        text.resize(random() % text.size());
    }
    return text;
}

// Runs 12 files times 60 edits, 720 rounds, each ending as either refused or played. Only one file
// is damaged per round.
TEST(ContentMutationTest, HostileEditsAreRefusedByFileOrPlaySafely) {
    platform::Log::SetConsoleEnabled(false);
    const fs::path shipped = scene::DefaultAssetFolder() / "Data";
    // Mirrors the shipped layout, with Data below the asset folder, because the headless run is
    // given the parent folder while Load is given Data itself.
    const fs::path assets =
        fs::temp_directory_path() / ("catrun-mutations-" + std::to_string(getpid()));
    const fs::path data = assets / "Data";
    fs::create_directories(data);
    std::vector<std::string> originals;
    for (std::string_view name : kFiles)
        originals.push_back(Read(shipped / name));

    // A single generator serves all rounds, so changing the file order, the number of rounds or
    // the draws in Mutate changes every edit that follows.
    std::mt19937 random(20261225);
    constexpr int kPerFile = 60;
    int refused = 0, played = 0;
    for (std::size_t f = 0; f < kFiles.size(); ++f) {
        for (int m = 0; m < kPerFile; ++m) {
            // All twelve files are written again each round, which undoes the previous round's
            // damage. Each stream is a temporary, closed before the next file is opened.
            for (std::size_t k = 0; k < kFiles.size(); ++k)
                std::ofstream(data / kFiles[k], std::ios::binary)
                    << (k == f ? Mutate(kFiles[f], originals[k], random) : originals[k]);
            SCOPED_TRACE(std::string(kFiles[f]) + " mutation " + std::to_string(m));
            GameContent content;
            std::vector<std::string> errors;
            // The walk through the rooms runs only on content that loaded. What it finds goes to
            // the same list, so content that loads but has a blocked room still counts as refused.
            if (content.Load(data, errors))
                ContentChecker::CheckRoomPaths(content, true, errors);
            if (!errors.empty()) {
                ++refused;
                for (const std::string& e : errors) {
                    // Searching backwards from position 0 can match only at the very start, so
                    // this asks whether the line begins with a file name and a colon.
                    bool named = false;
                    for (std::string_view name : kFiles)
                        named = named || e.rfind(std::string(name) + ": ", 0) == 0;
                    EXPECT_TRUE(named) << e;
                }
                continue;
            }
            // Accepted: the game plays it (a few seconds), without an error logged.
            ++played;
            scene::HeadlessOptions options;
            options.assets = assets;
            // 0.05 minutes are 3 seconds, which at 60 frames a second give the 180 frames expected
            // below.
            options.minutes = 0.05;
            const scene::HeadlessSummary s = scene::RunHeadless(options);
            EXPECT_TRUE(s.contentErrors.empty());
            EXPECT_EQ(s.frames, 180u);
            EXPECT_EQ(s.errors, 0u) << s.firstError;
        }
    }
    platform::Log::SetConsoleEnabled(true);
    std::printf("%d refused, %d played\n", refused, played);
    // The mix is fixed by the seed; both outcomes must be exercised.
    EXPECT_GT(refused, 50);
    // Guards against a change that refuses nearly everything, which would leave the playing half
    // of the test with little to do.
    EXPECT_GT(played, 20);
    fs::remove_all(assets);
}

}  // namespace
}  // namespace game::content
