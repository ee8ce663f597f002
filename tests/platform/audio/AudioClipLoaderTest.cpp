/*
 * Exercises sound loading from the resource path to the decoded clip, both directly and through
 * background requests. The fixture writes a small tree of good and damaged files, and each test
 * loads from it while capturing the log. A background request is read by a worker but stays
 * unfinished until DeliverCompleted is called, which then runs its callback on the calling thread.
 * Bundles add their own list of permitted clips in front of the same loader.
 */
#include "platform/audio/AudioClipLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "../TempFolder.h"
#include "AudioTestSupport.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioAssetPath.h"
#include "platform/audio/AudioBundle.h"
#include "platform/audio/WavDecoder.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace platform::test;

// An assets folder as the game lays it out, with a few good and bad files.
class AudioClipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Put("Sounds/click.wav", Wav({.rate = 22050}, Le16(1) + Le16(2) + Le16(3)));
        Put("Sounds/broken.wav", "this is no sound");
        // The data chunk claims 64 bytes but holds one sample of 2, which gives a clip that loads
        // with a complaint.
        Put("Sounds/cut.wav", Riff(Chunk("fmt ", FmtBody({})) + Chunk("data", Le16(9), 64)));
        Put("SoundManager/Sounds/coin.wav", Wav({}, Le16(4)));
        Put("SoundManager/Sounds/box.wav", Wav({.channels = 2}, Le16(5) + Le16(6)));
        Put("SoundManager/Sounds/readme.txt", "not a clip");
        // A folder whose name ends like a clip's, so that listing a bundle by extension alone
        // would wrongly include it.
        fs::create_directories(root() / "SoundManager/Sounds/nested.wav");
    }

    fs::path root() const { return folder.Path(); }
    void Put(const std::string& resource, const std::string& bytes) {
        const fs::path file = root() / resource;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader can open it.
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Delivers until the request is done; the worker is given its time without a deadline
    // being part of what is tested.
    void DeliverUntilDone(AudioClipLoader& l, const AudioLoadRequest& request) {
        // A request turns done only inside DeliverCompleted, so merely sleeping would never end
        // this loop. With at least 1 ms for each of the 10000 rounds, a stuck worker fails the
        // test after ten seconds or more instead of hanging it.
        for (int i = 0; i < 10000 && !request.IsDone(); ++i) {
            l.DeliverCompleted();
            if (!request.IsDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(request.IsDone());
    }

    TempFolder folder;
    // Declared after the folder, so it is built from an existing path and destroyed before the
    // folder object is.
    AudioClipLoader loader{folder.Path()};
};

TEST_F(AudioClipLoaderTest, LoadsByResourcePathAndNamesEveryFailure) {
    struct Case {
        const char* path;
        bool loads;
        std::vector<std::string> logged;  // parts of the one error or warning line
    };
    const std::string file = (root() / "Sounds").string();
    // Clips load with or without the extension. The line break in the last path is shown as '?',
    // which keeps the message on one line.
    const Case cases[] = {
        {"Sounds/click", true, {}},
        {"Sounds/click.wav", true, {}},
        {"Sounds/cut", true, {"Sound 'Sounds/cut'", "cut short", file + "/cut.wav"}},
        {"Sounds/missing",
         false,
         {"Cannot load sound 'Sounds/missing': no such file", file + "/missing.wav"}},
        {"Sounds/broken", false, {"'Sounds/broken': not a RIFF/WAVE file", file + "/broken.wav"}},
        {"../Sounds/click", false, {"'../Sounds/click': resource path leaves its folder"}},
        {"Sounds//click", false, {"leaves its folder"}},
        {"/etc/passwd", false, {"absolute resource path"}},
        {"", false, {"empty resource path"}},
        {"Sounds/\nclick", false, {"'Sounds/?click': resource path holds a control character"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh capture for each case, so the line count below belongs to this path alone.
        LogCapture log;
        const AudioClipPtr clip = loader.Load(c.path);
        EXPECT_EQ(clip != nullptr, c.loads);
        const auto lines = log.Lines();
        // Must be an ASSERT, as the checks below read lines[0]. That is also why a case that logs
        // nothing has to load: the level check is reached only by failures.
        ASSERT_EQ(lines.size(), c.logged.empty() ? 0u : 1u);
        for (const std::string& part : c.logged)
            EXPECT_NE(lines[0].text.find(part), std::string::npos) << lines[0].text;
        if (!c.loads) {
            EXPECT_EQ(lines[0].level, LogLevel::Error);
        }
    }
    const AudioClipPtr click = loader.Load("Sounds/click");
    EXPECT_EQ(click->Name(), "click");
    // Three 16-bit samples in one channel make three frames. The name is the last part of the
    // path, without its folder.
    EXPECT_EQ(click->Frames(), 3u);
    EXPECT_EQ(click->Frequency(), 22050);
}

TEST_F(AudioClipLoaderTest, AFileTooLargeIsRefusedUnread) {
    const fs::path huge = root() / "Music/huge.wav";
    // The empty file is created first because resize_file works only on one that exists. Its
    // content will read as zeros, which is no RIFF header, so the size message shows that the size
    // was judged before the content.
    Put("Music/huge.wav", "");
    fs::resize_file(huge, AudioClipLoader::kMaxFileBytes + 1);  // sparse: costs no disk
    LogCapture log;
    EXPECT_EQ(loader.Load("Music/huge"), nullptr);
    EXPECT_TRUE(log.Contains("'Music/huge': file is too large"));
}

TEST_F(AudioClipLoaderTest, MusicSizedFilesGiveTheSamplesTheDecoderGives) {
    // Large files are mapped, and 16-bit PCM plays from the mapping: the samples must be
    // the decoded ones, kept after the file is gone, and other layouts still decode.
    struct Case {
        const char* name;
        WavFormat format;
        int sampleBytes;
        bool cut;  // the data chunk claims more than the file holds
    };
    const Case cases[] = {
        {"mono16", {.channels = 1}, 2, false},
        {"stereo16", {.channels = 2}, 2, false},
        {"stereo24", {.channels = 2, .bits = 24}, 3, false},
        {"cut16", {.channels = 2}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sizes the sample data to reach the mapping threshold whatever the division rounds off:
        // at most 1 byte is lost for 2-byte samples and 2 for 3-byte ones, while the extra 14
        // samples add 28 or 42. The headers come on top.
        const std::size_t samples = AudioClipLoader::kMapFromBytes / c.sampleBytes + 7 * 2;
        std::string body;
        for (std::size_t i = 0; i < samples; ++i) {
            // As 37 is odd, the values run through all 65536 levels before repeating, so samples
            // read from a wrong offset will not match. Sample 0 is -32768 and sample 1 is -32731.
            const int v = static_cast<int>(i * 37 % 65536) - 32768;
            // The 24-bit value keeps v in its upper 16 bits and puts 17 in the lowest byte, so
            // that byte is not zero. The largest, 32767 * 256 + 17 = 8388369, still fits in 24
            // bits.
            body += c.sampleBytes == 2 ? Le16(v) : Le24(v * 256 + 17);
        }
        // A chunk of odd length ahead of the data, padded as the format says.
        const std::string bytes =
            Riff(Chunk("fmt ", FmtBody(c.format)) + Chunk("junk", "abc") +
                 Chunk("data", body, c.cut ? static_cast<std::int64_t>(body.size()) + 4000 : -1));
        const std::string resource = std::string("Music/") + c.name + ".wav";
        Put(resource, bytes);
        // The reference result, decoded straight from the bytes in memory without the loader.
        const WavDecodeResult decoded = WavDecoder::Decode(
            std::as_bytes(std::span<const char>(bytes.data(), bytes.size())), c.name);
        ASSERT_NE(decoded.clip, nullptr);
        LogCapture log;
        const AudioClipPtr clip = loader.Load(std::string("Music/") + c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(log.Contains("cut short"), c.cut);
        // Removed before any sample is compared, so the clip has to hold the data by itself.
        fs::remove(root() / resource);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->Channels(), c.format.channels);
        EXPECT_EQ(clip->Frequency(), 8000);
        // The sizes must match first, because this form of std::equal trusts the second range to
        // be as long as the first.
        ASSERT_EQ(clip->Data().size(), decoded.clip->Data().size());
        EXPECT_TRUE(
            std::equal(clip->Data().begin(), clip->Data().end(), decoded.clip->Data().begin()));
    }
}

TEST_F(AudioClipLoaderTest, BackgroundLoadsCompleteOnTheMainThreadAtDelivery) {
    LogCapture log;
    std::vector<std::string> completed;
    const auto self = std::this_thread::get_id();
    const auto note = [&](const AudioLoadRequest& r) {
        EXPECT_EQ(std::this_thread::get_id(), self);
        completed.push_back(r.Name() + (r.Clip() ? " ok" : " failed"));
    };
    // The refusal is known without reading a file, yet it still counts as in flight and waits its
    // turn like the others.
    const auto refused = loader.LoadAsync("Music/../Sounds/click", note);
    const auto click = loader.LoadAsync("Sounds/click", note);
    const auto missing = loader.LoadAsync("Sounds/missing", note);
    EXPECT_FALSE(refused->IsDone()) << "even a refused path completes at a delivery";
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(loader.InFlight(), 3u);

    DeliverUntilDone(loader, *click);
    // Nothing waits for the refused request by name. It was asked for first and completions keep
    // that order, so it is done by the time the later ones are.
    DeliverUntilDone(loader, *missing);
    EXPECT_EQ(loader.InFlight(), 0u);
    ASSERT_NE(click->Clip(), nullptr);
    EXPECT_EQ(click->Clip()->Name(), "click");
    EXPECT_EQ(click->Error(), "");
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->Clip(), nullptr);
    EXPECT_EQ(missing->Clip(), nullptr);
    EXPECT_EQ(missing->Error(), "no such file");
    EXPECT_EQ(completed, (std::vector<std::string>{"Music/../Sounds/click failed",
                                                   "Sounds/click ok", "Sounds/missing failed"}));
    // One error for the refused path and one for the missing file; a background failure is logged
    // as a direct one is.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("Cannot load sound 'Sounds/missing': no such file"));

    loader.DeliverCompleted();
    EXPECT_EQ(completed.size(), 3u) << "each completion runs once";
}

TEST_F(AudioClipLoaderTest, WaitingForLoadsDeliversThemAllAtOnceInTheOrderAsked) {
    std::vector<std::string> completed;
    const auto note = [&](const AudioLoadRequest& r) { completed.push_back(r.Name()); };
    // A file read in the background, then a refusal that is known at once, then more files:
    // unwaited, the refusal would be delivered before the file asked for first.
    loader.LoadAsync("SoundManager/Sounds/box", note);
    loader.LoadAsync("Music/../Sounds/click", note);
    loader.LoadAsync("Sounds/click", note);
    loader.LoadAsync("SoundManager/Sounds/coin", note);
    loader.WaitForInFlight();
    // A single delivery has to hand over all four, since the wait before it left no read
    // unfinished.
    loader.DeliverCompleted();
    EXPECT_EQ(loader.InFlight(), 0u);
    EXPECT_EQ(completed,
              (std::vector<std::string>{"SoundManager/Sounds/box", "Music/../Sounds/click",
                                        "Sounds/click", "SoundManager/Sounds/coin"}));
    loader.WaitForInFlight();  // nothing under way: returns at once
    EXPECT_EQ(completed.size(), 4u);
}

TEST_F(AudioClipLoaderTest, ALoaderDestroyedWithLoadsPendingDropsThem) {
    int calls = 0;
    {
        AudioClipLoader doomed(root());
        // Fifty requests make it likely that some are still queued or being read when the block
        // ends. No delivery is made, so a callback could only come from the destructor, and the
        // counter outside the block would show it.
        for (int i = 0; i < 50; ++i)
            doomed.LoadAsync("SoundManager/Sounds/box", [&](const AudioLoadRequest&) { ++calls; });
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(AudioClipLoaderTest, ABundleLoadsOnlyTheClipsItListed) {
    const auto bundle = AudioBundle::OpenFolder(root() / "SoundManager/Sounds");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "Sounds");
    // The text file is left out for its extension and nested.wav for being a folder; the names
    // come sorted and without extension.
    EXPECT_EQ(bundle->ClipNames(), (std::vector<std::string>{"box", "coin"}));
    EXPECT_TRUE(bundle->Contains("coin"));
    EXPECT_FALSE(bundle->Contains("readme"));

    const AudioClipPtr box = bundle->LoadClip("box", loader);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Channels(), 2);

    LogCapture log;
    // From the bundle's folder this path leads to Sounds/click.wav, which exists. The refusal
    // therefore comes from the bundle's list and not from a missing file.
    EXPECT_EQ(bundle->LoadClip("../../Sounds/click", loader), nullptr);
    EXPECT_TRUE(log.Contains("'Sounds/../../Sounds/click': the bundle has no such clip"));

    // The empty callback is allowed; the outcome is read from the request instead.
    const auto coin = bundle->LoadClipAsync("coin", {}, loader);
    const auto none = bundle->LoadClipAsync("meow", {}, loader);
    DeliverUntilDone(loader, *coin);
    DeliverUntilDone(loader, *none);
    ASSERT_NE(coin->Clip(), nullptr);
    EXPECT_EQ(coin->Clip()->Name(), "coin");
    EXPECT_EQ(none->Clip(), nullptr);
    EXPECT_TRUE(log.Contains("Cannot load sound 'Sounds/meow': the bundle has no such clip"));

    EXPECT_EQ(AudioBundle::OpenFolder(root() / "Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Cannot open sound bundle"));
}

TEST(AudioAssetPathTest, SoundsComeFromTheAssetLoadersFolder) {
    // One place decides where assets are: pointing the loader elsewhere moves the sounds too.
    AssetLoader& assets = AssetLoader::Current();
    // A copy, so it keeps the old root after SetRoot. The loader is shared by the whole process,
    // and the checks before the restore are EXPECTs so that a failure cannot skip it.
    const fs::path saved = assets.Root();
    EXPECT_EQ(AudioAssetPath::AssetsRoot(), saved);
    assets.SetRoot("/some/where/assets");
    EXPECT_EQ(AudioAssetPath::AssetsRoot(), fs::path("/some/where/assets"));
    assets.SetRoot(saved);

    std::string why;
    // The extension is appended, so the '.1' stays part of the name. An empty extension, as in the
    // call below, gives the path of a folder.
    EXPECT_EQ(AudioAssetPath::Resolve("/a", "Music/intro.1", why),
              fs::path("/a/Music/intro.1.wav"));
    EXPECT_EQ(AudioAssetPath::Resolve("/a", "SoundManager/Sounds", why, ""),
              fs::path("/a/SoundManager/Sounds"));
}

}  // namespace
}  // namespace platform
