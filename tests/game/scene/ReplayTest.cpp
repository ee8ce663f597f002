/*
 * Records a bot's headless runs and checks that a recording survives encoding, plays back to the
 * end hash it was recorded with, and is turned down with a reason when its bytes or settings are
 * not acceptable. RecordRuns feeds the tests that need real runs, while the decoding test builds a
 * small replay by hand and damages its bytes. ReplayFiles goes through files on disk and judges
 * the exit code and the text written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/log/Log.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/ReplayFile.h"
#include "scene/main/ReplayRun.h"
#include "scene/main/ReplayState.h"

namespace game::scene {
namespace {

// Runs of a poor bot, recorded as the window records them (the session goes on through the
// menu, so the second recording follows a run that died).
std::vector<Replay> RecordRuns() {
    // Recorded once, on the first call, so the tests share the cost of one four-minute session.
    // The function returns by value, so a test may alter its copy without spoiling the recordings
    // for the next one.
    static const std::vector<Replay> replays = [] {
        std::vector<Replay> out;
        HeadlessOptions o;
        o.seed = 13;
        o.minutes = 4.0;
        o.skill = 0.0f;
        o.assets = DefaultAssetFolder();
        o.recorded = [&out](const Replay& r) { out.push_back(r); };
        platform::Log::SetConsoleEnabled(false);
        RunHeadless(o);
        platform::Log::SetConsoleEnabled(true);
        return out;
    }();
    return replays;
}

HeadlessOptions Here() {
    HeadlessOptions o;
    o.assets = DefaultAssetFolder();
    return o;
}

class ReplayFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("catrun_replay_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Plays one file and returns the exit code: the tests below expect 0 for a matching end, 1 for
    // a different end and 2 for a replay that can't be played. Both streams are emptied first, so
    // they hold the text of the latest call alone and must be read before the next one.
    int Play(const std::filesystem::path& file) {
        out.str({});
        errors.str({});
        platform::Log::SetConsoleEnabled(false);
        const int code = ReplayFromFile(file, Here(), out, errors);
        platform::Log::SetConsoleEnabled(true);
        return code;
    }
    std::filesystem::path folder;
    std::ostringstream out, errors;
};

TEST(ReplayTest, RecordedRunsPlayBackToTheSameEnd) {
    const std::vector<Replay> replays = RecordRuns();
    ASSERT_GE(replays.size(), 2u) << "the poor bot dies at least twice in four minutes";
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Replay& r = replays[i];
        // Two hashes of zero would compare equal further down and prove nothing.
        EXPECT_NE(r.endHash, 0u);
        EXPECT_TRUE(std::any_of(r.frames.begin(), r.frames.end(),
                                [](const ReplayFrame& f) { return f.start; }));
        std::string error;
        const auto decoded = Replay::Decode(r.Encode(), error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->frames, r.frames);
        EXPECT_EQ(decoded->settings, r.settings);
        EXPECT_LT(r.Encode().size(), r.frames.size()) << "run-length coded: under a byte a frame";

        platform::Log::SetConsoleEnabled(false);
        const ReplayVerdict v = PlayReplay(*decoded, Here());
        platform::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(v.started);
        EXPECT_TRUE(v.sameBuild);
        EXPECT_EQ(v.endHash, r.endHash);
        EXPECT_TRUE(v.matches);
        EXPECT_EQ(v.summary.deaths, 1) << "the recorded run, to its death";
    }
}

TEST_F(ReplayFiles, AFileThatNoLongerMatchesSaysWhy) {
    const std::vector<Replay> replays = RecordRuns();
    ASSERT_FALSE(replays.empty());
    std::string error;
    Replay same = replays[0];
    ASSERT_TRUE(same.Save(folder / "same.catreplay", error)) << error;
    EXPECT_EQ(Play(folder / "same.catreplay"), 0) << errors.str();
    EXPECT_NE(out.str().find("\"matches\":true"), std::string::npos);

    // Steered the other way all along: the same build, another run.
    Replay steered = replays[0];
    // Frame times and start flags stay as recorded, so the run still begins; frames without
    // steering are left alone as they have no opposite.
    for (ReplayFrame& f : steered.frames) {
        if (f.steering != Steering::None)
            f.steering = f.steering == Steering::Left ? Steering::Right : Steering::Left;
    }
    ASSERT_TRUE(steered.Save(folder / "steered.catreplay", error));
    EXPECT_EQ(Play(folder / "steered.catreplay"), 1);
    EXPECT_NE(errors.str().find("diverged"), std::string::npos) << errors.str();

    // From another build: it plays, and says where it came from whether it matches or not.
    Replay older = replays[0];
    // Flipping the lowest bit gives a different value whatever the fingerprint was. The end hash
    // is still the right one, so the exit code stays 0.
    older.fingerprint ^= 1;
    ASSERT_TRUE(older.Save(folder / "older.catreplay", error));
    EXPECT_EQ(Play(folder / "older.catreplay"), 0);
    EXPECT_NE(errors.str().find("another build"), std::string::npos);
    older.endHash ^= 1;
    ASSERT_TRUE(older.Save(folder / "older.catreplay", error));
    EXPECT_EQ(Play(folder / "older.catreplay"), 1);
    EXPECT_NE(errors.str().find("recorded with another build or other content and no longer"),
              std::string::npos)
        << errors.str();

    // A setting a replay may not touch.
    Replay foreign = replays[0];
    // Saving accepts this key; it is the playing that refuses it, with exit code 2.
    foreign.settings.push_back({"coins", false, 999999, 0});
    ASSERT_TRUE(foreign.Save(folder / "foreign.catreplay", error));
    EXPECT_EQ(Play(folder / "foreign.catreplay"), 2);
    EXPECT_NE(errors.str().find("'coins' is not a run setting"), std::string::npos);

    EXPECT_EQ(Play(folder / "missing.catreplay"), 2);
    EXPECT_NE(errors.str().find("cannot read"), std::string::npos);
}

TEST(ReplayTest, BrokenFilesAreRefusedWithTheReason) {
    Replay r;
    r.seed = 3;
    r.settings = {{"scrollSpeed", true, 0, -0.5f}, {"hp", false, 3, 0}};
    r.frames.assign(100, ReplayFrame{16667, Steering::Left});
    // The start flag breaks the row of equal frames into three runs: frames 0 to 49, frame 50
    // alone, and 51 to 99.
    r.frames[50].start = true;
    const std::vector<std::uint8_t> good = r.Encode();
    std::string error;
    ASSERT_TRUE(Replay::Decode(good, error)) << error;

    // Offsets: magic 0..7, version 8, fingerprint 12, seed 20, end hash 28, frame count 36,
    // setting count 40, the cat's direction 44, the first setting at 45 (length, key, kind,
    // value).
    const auto with = [&good](std::size_t at, std::vector<std::uint8_t> bytes) {
        // Each case alters a fresh copy, so the damage doesn't add up. The offset plus the new
        // bytes must stay inside the encoding, as std::copy doesn't grow it.
        std::vector<std::uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Takes two of the three bytes of the last run's frame time, so the header is whole and the
    // damage is met among the frames.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 2);
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    // Numbers are stored low byte first: a 2 at offset 8 reads as format 2, and 200 at 40 turns
    // the setting count from 2 into 200. Offset 45 holds 11, the length of scrollSpeed, and 46 its
    // first letter.
    const Case cases[] = {
        {"empty", {}, "not a replay file"},
        {"another file", with(0, {'P', 'N', 'G'}), "not a replay file"},
        {"a newer format", with(8, {2}), "replay format 2"},
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "cut short"},
        {"no frames", with(36, {0, 0, 0, 0}), "frame count 0"},
        {"too many frames", with(36, {0xff, 0xff, 0xff, 0xff}), "frame count 4294967295"},
        {"too many settings", with(40, {200}), "setting count 200"},
        {"a cat going up", with(44, {7}), "no cat direction 7"},
        {"empty key", with(45, {0}), "key of length 0"},
        {"a key with a slash", with(46, {'/'}), "bad character"},
        {"frames cut", cut, "cut short at frame"},
        {"bytes after", longer, "bytes after the last frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a reason left by the previous case could satisfy the search.
        error.clear();
        EXPECT_FALSE(Replay::Decode(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // Frame records: a frame of two seconds, a run past the count, steering both ways.
    Replay slow = r;
    slow.frames = {ReplayFrame{2'000'000}};
    EXPECT_FALSE(Replay::Decode(slow.Encode(), error));
    EXPECT_NE(error.find("a frame of 2000000 us"), std::string::npos) << error;
    Replay one = r;
    one.frames.resize(1);
    std::vector<std::uint8_t> b = one.Encode();
    // The one frame's record: its run length, flags, then 16667 in three bytes.
    b[b.size() - 5] = 2;  // the run covers two frames of one
    EXPECT_FALSE(Replay::Decode(b, error));
    EXPECT_NE(error.find("overruns the count"), std::string::npos) << error;
    // Encoded afresh, since the run length of 2 would still be there and could be refused before
    // the flags are looked at.
    b = one.Encode();
    b[b.size() - 4] = 3;  // both left and right
    EXPECT_FALSE(Replay::Decode(b, error));
    EXPECT_NE(error.find("bad frame flags"), std::string::npos) << error;
}

}  // namespace
}  // namespace game::scene
