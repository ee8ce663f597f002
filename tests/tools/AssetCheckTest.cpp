/*
 * Checks two things in turn: that the sprite sink writes the manifest it should, and that the
 * asset check finds faults in a folder of sprites, sounds and music. The folder tests build a
 * small valid assets tree with that same sink and the WAV writer, so a broken writer fails there
 * too. Each fault case starts from that tree, damages files on disk or their JSON lists, runs the
 * check and looks for a few words in its problem lines. The tree is rebuilt before every case,
 * because all the cases of one test share a single scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "check/AssetCheck.h"
#include "paint/SpriteSink.h"
#include "sound/WavFile.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Throws when the file is missing or is not JSON, which gtest reports as a failure of the running
// test.
json Load(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// The unnamed stream is closed at the end of the statement, so the file is complete before
// anything reads it back.
void Save(const fs::path& p, const json& j) {
    std::ofstream(p) << j.dump(1);
}

// The circle's radius is fixed at 2, so pictures of different sizes differ mainly in their
// transparent surround.
Canvas Dot(int w, int h) {
    Canvas c(w, h);
    c.Fill(Shape::Circle(c.Centre(), 2), Rgba{1, 0, 0, 1});
    return c;
}

TEST(SpriteSinkTest, ManifestListsSizesPivotsBordersMasksAnchorsAndAnimations) {
    test::ScratchFolder dir;
    SpriteSink sink(dir.Str());
    SpriteInfo info;
    // As a fraction of the picture: 0.25 of 20 px puts the pivot 5 px from the left.
    info.pivot = {0.25f, 0.0f};
    info.border = std::array<int, 4>{1, 2, 3, 4};
    // Given without its group. The manifest must hold the full key, "G/a_mask".
    info.mask = "a_mask";
    info.tags = {"recolourable"};
    info.anchors = {{"neck", {10, 0}}};  // 10 px right of the left edge, top row
    sink.Add("G", "a", Dot(20, 10), info);
    sink.Add("G", "a_mask", Dot(20, 10));
    sink.Add("G", "b", Dot(8, 8));
    sink.AddAnimation("G", "walk", {"a", "b"}, 12.0f, true);
    std::string error;
    ASSERT_TRUE(sink.WriteManifest(error)) << error;
    EXPECT_TRUE(fs::exists(dir.Path() / "G" / "a.png"));
    const json doc = Load(dir.Path() / "atlas.json");
    EXPECT_EQ(doc["pixelsPerUnit"], 100.0);
    EXPECT_EQ(doc["pivotOrigin"], "bottom-left");
    const json& a = doc["sprites"]["G/a"];
    EXPECT_EQ(a["file"], "G/a.png");
    EXPECT_EQ(a["width"], 20);
    EXPECT_EQ(a["height"], 10);
    EXPECT_FLOAT_EQ(a["pivot"][0].get<float>(), 0.25f);
    EXPECT_EQ(a["border"], json::array({1, 2, 3, 4}));
    EXPECT_EQ(a["mask"], "G/a_mask");
    // From the pivot (5 px right of the left edge, on the bottom row) to the anchor.
    EXPECT_FLOAT_EQ(a["anchors"]["neck"][0].get<float>(), 0.05f);
    // Anchors are given from the top row but stored upwards from the pivot: 10 px of height at 100
    // pixels per unit is 0.10.
    EXPECT_FLOAT_EQ(a["anchors"]["neck"][1].get<float>(), 0.10f);
    EXPECT_FALSE(doc["sprites"]["G/b"].contains("border"));
    EXPECT_EQ(doc["animations"]["G/walk"]["frames"], json::array({"G/a", "G/b"}));
    EXPECT_EQ(doc["animations"]["G/walk"]["fps"], 12.0);

    // The sink keeps what it was given, so the second manifest has the good entries plus this one.
    // The bad frame name must make the write fail and must appear in the error.
    sink.AddAnimation("G", "broken", {"nope"}, 5.0f, false);
    EXPECT_FALSE(sink.WriteManifest(error));
    EXPECT_NE(error.find("nope"), std::string::npos);
}

// A small assets folder that passes every check; each case below spoils one thing. Its
// music is one second long, so the fixture allows that.
class AssetFolderTest : public ::testing::Test {
protected:
    // Shortest and longest music allowed, in seconds. They also appear in the message that the
    // "music too short" case expects.
    static constexpr AssetCheck::Limits kLimits{0.5, 2.0};

    // Runs before each test and again for every case of the fault table, so it has to work on a
    // folder that is already full and damaged.
    void SetUp() override {
        std::error_code ec;
        // Without this, files added by an earlier case, such as Cat/extra.png, would be reported
        // in the next one.
        for (const auto& entry : fs::directory_iterator(dir_.Path(), ec)) {
            fs::remove_all(entry.path(), ec);
        }
        SpriteSink sink((dir_.Path() / "Sprites").string());
        SpriteInfo sliced;
        // 4 + 4 of 16 px leaves a middle part, so this border is valid.
        sliced.border = std::array<int, 4>{4, 4, 4, 4};
        sink.Add("UI", "panel", Dot(16, 16), sliced);
        sink.Add("Cat", "run_0", Dot(12, 12));
        sink.Add("Cat", "run_1", Dot(12, 12));
        sink.AddAnimation("Cat", "run", {"run_0", "run_1"}, 10.0f, true);
        std::string error;
        ASSERT_TRUE(sink.WriteManifest(error)) << error;

        fs::create_directories(dir_.Path() / "Sounds");
        // Chosen to pass the sound checks: one channel, a peak of 0.5, and samples that add up to
        // zero, so there is no DC offset.
        SoundBuffer click{44100, 1, {0.0f, 0.5f, -0.5f, 0.0f}};
        ASSERT_TRUE(WavFile::Write((dir_.Path() / "Sounds" / "click.wav").string(), click, error));
        Save(
            dir_.Path() / "Sounds" / "sounds.json",
            {{"sounds",
              {{"click",
                {{"file", "click.wav"}, {"sampleRate", 44100}, {"channels", 1}, {"frames", 4}}}}}});

        fs::create_directories(dir_.Path() / "Music");
        // Samples are interleaved, so 22050 frames of two channels need 44100 values. Silence has
        // no jump between its end and its start.
        const SoundBuffer quiet{22050, 2, std::vector<float>(22050 * 2, 0.0f)};
        json tracks = json::object();
        for (const char* name : {"one", "two"}) {
            ASSERT_TRUE(WavFile::Write(
                (dir_.Path() / "Music" / (std::string(name) + ".wav")).string(), quiet, error));
            tracks[name] = {{"file", std::string(name) + ".wav"},
                            {"sampleRate", 22050},
                            {"channels", 2},
                            {"frames", 22050}};
        }
        // The JSON library turns a braced list into an object only if each element is a pair led
        // by a string, so {"one", "two"} stays an array.
        Save(dir_.Path() / "Music" / "music.json",
             {{"tracks", tracks}, {"intro", {"one", "two"}}, {"gameplay", {"two", "one"}}});
    }

    // Problems of the folder after `spoil`, all in one string.
    std::string ProblemsAfter(const std::function<void(const fs::path&)>& spoil) {
        // The damage is done on disk before the check runs, and the check reads the folder afresh
        // on each call.
        spoil(dir_.Path());
        std::string all;
        for (const std::string& p : AssetCheck::Run(dir_.Str(), kLimits).problems) {
            all += p + "\n";
        }
        return all;
    }

    test::ScratchFolder dir_;
};

TEST_F(AssetFolderTest, AGoodFolderHasNoProblems) {
    const AssetCheck::Report r = AssetCheck::Run(dir_.Str(), kLimits);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_EQ(r.pictures, 3);
    EXPECT_EQ(r.animations, 1);
    EXPECT_EQ(r.sounds, 1);
    EXPECT_EQ(r.tracks, 2);
}

// One row of the fault table: a label for the failure message, the damage to do to the folder root
// it is given, and the words to look for.
struct Spoil {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* expect;  // a part of the problem line
};

// Rewrites the whole file. Since [] on a mutable json creates missing keys, a misspelt key in an
// edit adds an entry instead of failing.
void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json j = Load(file);
    edit(j);
    Save(file, j);
}

SoundBuffer Cut(int rate, int channels, double seconds) {
    SoundBuffer s{rate, channels,
                  std::vector<float>(static_cast<std::size_t>(rate * seconds) * channels, 0.0f)};
    // Half of all the values is half of the running time, whatever the channel count: 22050 of
    // 44100 for one stereo second.
    for (std::size_t i = 0; i < s.samples.size() / 2; ++i) {
        s.samples[i] = 0.3f;  // ends silent, starts loud: a click at the loop seam
    }
    return s;
}

TEST_F(AssetFolderTest, EachFaultIsNamed) {
    const std::vector<Spoil> cases = {
        {"picture missing", [](const fs::path& d) { fs::remove(d / "Sprites/Cat/run_1.png"); },
         "Cat/run_1"},
        {"picture of another size",
         [](const fs::path& d) {
             // The picture on disk stays 16x16; only the listed width changes.
             EditJson(d / "Sprites/atlas.json",
                      [](json& j) { j["sprites"]["UI/panel"]["width"] = 17; });
         },
         "listed 17x16"},
        {"path out of the folder",
         [](const fs::path& d) {
             EditJson(d / "Sprites/atlas.json",
                      [](json& j) { j["sprites"]["UI/panel"]["file"] = "../x.png"; });
         },
         "plain relative"},
        {"absolute path",
         [](const fs::path& d) {
             EditJson(d / "Sprites/atlas.json",
                      [](json& j) { j["sprites"]["UI/panel"]["file"] = "/etc/x.png"; });
         },
         "plain relative"},
        {"border too wide",
         [](const fs::path& d) {
             // 9 + 9 = 18 is more than the panel's 16 px.
             EditJson(d / "Sprites/atlas.json", [](json& j) {
                 j["sprites"]["UI/panel"]["border"] = {9, 0, 9, 0};
             });
         },
         "border"},
        {"bad pixels per unit",
         [](const fs::path& d) {
             EditJson(d / "Sprites/atlas.json",
                      [](json& j) { j["sprites"]["UI/panel"]["pixelsPerUnit"] = 0; });
         },
         "pixelsPerUnit"},
        {"mask of another size",
         [](const fs::path& d) {
             // Cat/run_0 exists but is 12x12 against the panel's 16x16, so only the size is at
             // fault.
             EditJson(d / "Sprites/atlas.json",
                      [](json& j) { j["sprites"]["UI/panel"]["mask"] = "Cat/run_0"; });
         },
         "mask"},
        {"unknown animation frame",
         [](const fs::path& d) {
             EditJson(d / "Sprites/atlas.json",
                      [](json& j) { j["animations"]["Cat/run"]["frames"][1] = "Cat/run_9"; });
         },
         "unknown frame"},
        {"picture not in the manifest",
         [](const fs::path& d) {
             fs::copy_file(d / "Sprites/Cat/run_0.png", d / "Sprites/Cat/extra.png");
         },
         "Cat/extra.png: not in atlas.json"},
        {"broken manifest",
         [](const fs::path& d) { std::ofstream(d / "Sprites/atlas.json") << "{ not json"; },
         "not a JSON object"},
        {"broken wav",
         [](const fs::path& d) { std::ofstream(d / "Sounds/click.wav") << "RIFF....WAVE"; },
         "click.wav"},
        {"stereo effect",
         [](const fs::path& d) {
             // Eight values over two channels are still 4 frames, and the list is changed to 2
             // channels as well, so file and manifest agree and only the rule for effects is
             // broken.
             std::string e;
             WavFile::Write((d / "Sounds/click.wav").string(),
                            SoundBuffer{44100, 2, {0, 0, 0, 0, 0, 0, 0, 0}}, e);
             EditJson(d / "Sounds/sounds.json",
                      [](json& j) { j["sounds"]["click"]["channels"] = 2; });
         },
         "mono"},
        {"length differs from the manifest",
         [](const fs::path& d) {
             EditJson(d / "Sounds/sounds.json",
                      [](json& j) { j["sounds"]["click"]["frames"] = 5; });
         },
         "differ"},
        {"clipping",
         [](const fs::path& d) {
             // Still 4 frames and a sum of zero, so the peak is the only fault.
             std::string e;
             WavFile::Write((d / "Sounds/click.wav").string(),
                            SoundBuffer{44100, 1, {0, 1.0f, -1.0f, 0}}, e);
         },
         "full scale"},
        {"dc offset",
         [](const fs::path& d) {
             // The mean is 0.2 while the peak stays far below full scale.
             std::string e;
             WavFile::Write((d / "Sounds/click.wav").string(),
                            SoundBuffer{44100, 1, {0.2f, 0.2f, 0.2f, 0.2f}}, e);
         },
         "DC offset"},
        {"wav not in the manifest",
         [](const fs::path& d) { fs::copy_file(d / "Sounds/click.wav", d / "Sounds/other.wav"); },
         "other.wav"},
        {"music that clicks at the loop",
         [](const fs::path& d) {
             // The length still matches the manifest. The last sample is 0 and the first is 0.3,
             // so the loop jumps by 0.3.
             std::string e;
             WavFile::Write((d / "Music/one.wav").string(), Cut(22050, 2, 1.0), e);
         },
         "loop cleanly"},
        {"music too short",
         [](const fs::path& d) {
             // 2205 frames at 22050 Hz are 0.1 seconds, below the limit of 0.5. The listed frame
             // count is changed too, so that the lengths agree.
             std::string e;
             WavFile::Write((d / "Music/one.wav").string(),
                            SoundBuffer{22050, 2, std::vector<float>(2205 * 2, 0.0f)}, e);
             EditJson(d / "Music/music.json", [](json& j) { j["tracks"]["one"]["frames"] = 2205; });
         },
         "0.5 to 2 seconds"},
        {"a set of one",
         [](const fs::path& d) {
             EditJson(d / "Music/music.json", [](json& j) { j["intro"] = {"one"}; });
         },
         "intro set"},
        {"a set naming an unknown track",
         [](const fs::path& d) {
             // Two names, so the set is large enough and only "three" is wrong.
             EditJson(d / "Music/music.json", [](json& j) { j["gameplay"] = {"one", "three"}; });
         },
         "gameplay set"},
        {"music manifest missing", [](const fs::path& d) { fs::remove(d / "Music/music.json"); },
         "missing"},
    };
    for (const Spoil& c : cases) {
        SetUp();  // a fresh good folder for every case
        // Other problems raised by the same damage do not fail a case; only the expected words
        // have to be among them.
        const std::string problems = ProblemsAfter(c.spoil);
        EXPECT_NE(problems.find(c.expect), std::string::npos) << c.name << " gave:\n" << problems;
    }
}

}  // namespace
}  // namespace artgen
