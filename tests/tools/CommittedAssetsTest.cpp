// The assets committed under assets/: they pass the asset check, hold everything the game
// draws and plays, and are what the generators make today (so nobody edits one by hand
// without the generator, or changes a generator without regenerating).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "art/CatPainter.h"
#include "art/PickupPainter.h"
#include "check/AssetCheck.h"
#include "paint/SpriteSink.h"
#include "sound/MusicComposer.h"
#include "sound/SoundEffects.h"
#include "sound/WavFile.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The build has to define this macro as a string. The tests only read below this folder; fresh
// pictures go to a scratch folder.
const fs::path kAssets = CATRUN_ASSETS_SOURCE_DIR;

// Does not throw: a missing or broken file gives a discarded value, for which is_object() is
// false. Callers assert on that before they look inside.
json Manifest(const fs::path& p) {
    std::ifstream in(kAssets / p);
    return json::parse(in, nullptr, false);
}

// The pattern has to match the whole key, so "Pickups/number_[1-9]" does not count
// "Pickups/number_x2".
int CountMatching(const json& object, const std::string& pattern) {
    const std::regex re(pattern);
    int n = 0;
    for (const auto& [key, value] : object.items()) {
        n += std::regex_match(key, re) ? 1 : 0;
    }
    return n;
}

// Each problem becomes a failure of its own, so one run lists them all. The counts must be
// positive because a check that found no files would have no problems to report either.
TEST(CommittedAssetsTest, PassTheAssetCheck) {
    const AssetCheck::Report r = AssetCheck::Run(kAssets.string());
    for (const std::string& p : r.problems) {
        ADD_FAILURE() << p;
    }
    EXPECT_GT(r.pictures, 0);
    EXPECT_GT(r.sounds, 0);
    EXPECT_GT(r.tracks, 0);
}

TEST(CommittedAssetsTest, HoldEverythingTheGameDrawsAndPlays) {
    const json atlas = Manifest("Sprites/atlas.json");
    ASSERT_TRUE(atlas.is_object());
    // The manifest is const, so [] cannot add a missing key; the key has to be there.
    const json& sprites = atlas["sprites"];
    const json& anims = atlas["animations"];
    // A lower bound on the keys that match in one part of the manifest. More assets than asked for
    // are fine.
    struct Need {
        const json* in;
        std::string pattern;
        int atLeast;
    };
    // Keys are unique, so where the bound equals the number of alternatives every name is
    // required: the 17 icons need all 17. An open pattern such as "Cat/eyes_[a-z]+" accepts any
    // three, which is why "Cat/eyes_knocked" has a row of its own.
    std::vector<Need> needs = {
        {&sprites, "Cat/shadow", 1},
        {&sprites, "Cat/eyes_[a-z]+", 3},
        {&sprites, "Cat/eyes_knocked", 1},
        {&sprites, "Rooms/wall_(top|side|joint)", 3},
        {&sprites, "Rooms/door_(frame_[12]|patch)", 3},
        {&sprites, "Rooms/decor_picture_[0-9]+", 2},
        {&sprites, "Rooms/decor_plant_[0-9]+", 2},
        {&sprites, "Rooms/decor_lamp_[0-9]+", 2},
        {&sprites, "Furniture/[a-z_]+_mask", 10},
        {&sprites, "Pickups/number_[1-9]", 9},
        {&sprites, "Pickups/number_x2", 1},
        {&sprites, "Pickups/(coin|sausage|speed_up|speed_down|loot_boost)", 5},
        {&sprites, "Pickups/bonus_box_(open|closed)", 2},
        {&sprites, "Pickups/box_[0-9]_(open|closed)", 4},
        {&sprites, "Effects/footprint_(left|right)", 2},
        {&sprites, "Effects/rainbow_(segment|tail)", 2},
        {&sprites,
         "UI/"
         "icon_(coin|heart|clock|settings|sound_on|sound_off|music_on|music_off|trophy|tasks|store|"
         "profile|play|pause|close|back|lock)",
         17},
        {&sprites, "UI/btn_[a-z_]+_(normal|pressed|disabled)", 12},
        {&sprites, "UI/tab_(active|inactive)", 2},
        {&sprites, "UI/(gauge_bg|gauge_fill_[a-z]+|level_bar_bg|level_bar_fill|level_badge)", 5},
        {&sprites, "UI/(panel|frame_item|frame_item_selected)", 3},
        {&sprites, "AppIcon/icon_(512|256|192|144|128|96|72|64|48|32|16)", 11},
        {&anims, "Dogs/[a-z]+_(cross|chase|sleep|wake)", 4},
        {&anims, "Effects/(hit_obstacle|hit_enemy|sparkle|laser_dot)", 4},
        {&anims, "Effects/boom_[a-z]+", 2},
        {&anims, "Pickups/coin_spin", 1},
    };
    // Adds nine rows, such as "Rooms/floor_kitchen_[a-z0-9]+", each needing two variants.
    for (const char* kind : {"kitchen", "bedroom", "main"}) {
        for (const char* what : {"floor", "wallpaper", "carpet"}) {
            needs.push_back(
                {&sprites, std::string("Rooms/") + what + "_" + kind + "_[a-z0-9]+", 2});
        }
    }
    // Expectations, not assertions, so a single run names every shortage.
    for (const Need& n : needs) {
        EXPECT_GE(CountMatching(*n.in, n.pattern), n.atLeast) << n.pattern;
    }
    // Every skin: a run of 6 to 8 frames, 2 to 4 idle, 2 hit; a head and a face.
    for (const char* skin : {"ginger", "grey", "black", "white", "calico"}) {
        const std::string s = std::string("Cat/") + skin;
        // Stops here if the run is missing, because the next line reads its frames through [] on
        // const json.
        ASSERT_TRUE(anims.contains(s + "_body_run")) << skin;
        const auto run = anims[s + "_body_run"]["frames"].size();
        const auto idle = anims[s + "_body_idle"]["frames"].size();
        EXPECT_GE(run, 6u) << skin;
        EXPECT_LE(run, 8u) << skin;
        EXPECT_GE(idle, 2u) << skin;
        EXPECT_LE(idle, 4u) << skin;
        EXPECT_EQ(anims[s + "_body_hit"]["frames"].size(), 2u) << skin;
        EXPECT_TRUE(sprites.contains(s + "_head_run_0")) << skin;
        EXPECT_TRUE(sprites.contains(s + "_face")) << skin;
        EXPECT_TRUE(sprites[s + "_body_run_0"]["anchors"].contains("neck")) << skin;
    }
    // Recolourable furniture: a neutral piece, its mask and two fixed schemes.
    int pieces = 0;
    // A piece counts as recolourable when its entry has a "mask" field. The mask pictures are
    // entries too, but are counted only if they carry that field themselves.
    for (const auto& [name, entry] : sprites.items()) {
        if (entry.contains("mask")) {
            ++pieces;
            EXPECT_TRUE(sprites.contains(name + "_warm") && sprites.contains(name + "_cool"))
                << name;
        }
    }
    EXPECT_GE(pieces, 10);
    EXPECT_EQ(sprites["AppIcon/icon_512"]["width"], 512);
    EXPECT_TRUE(sprites["UI/panel"].contains("border"));

    const json sounds = Manifest("Sounds/sounds.json");
    ASSERT_TRUE(sounds.is_object());
    for (const char* name : {"ui_click", "hit_bump_1", "hit_bite", "coin", "pickup_health",
                             "pickup_speed_up", "pickup_speed_down", "pickup_loot_boost",
                             "box_open", "bonus_box_open", "dog_run", "task_complete", "reward"}) {
        EXPECT_TRUE(sounds["sounds"].contains(name)) << name;
    }
}

TEST(CommittedAssetsTest, AreWhatTheGeneratorsMake) {
    // Pictures: two groups painted afresh match the committed files pixel for pixel (within
    // one step of rounding, so another build's floating point cannot fail it).
    test::ScratchFolder dir;
    SpriteSink sink(dir.Str());
    CatPainter::Paint(sink);
    PickupPainter::Paint(sink);
    int compared = 0;
    // Walks the fresh files, so the comparison covers what these two painters make and nothing
    // else in the committed folder.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const fs::path rel = fs::relative(entry.path(), dir.Path());
        std::string error;
        // The fresh picture is read back from its file, not taken from memory, so both sides have
        // been through the same rounding to PNG.
        const auto fresh = Canvas::LoadPng(entry.path().string(), error);
        const auto kept = Canvas::LoadPng((kAssets / "Sprites" / rel).string(), error);
        ASSERT_TRUE(fresh && kept) << rel << ": " << error;
        ASSERT_EQ(fresh->Width(), kept->Width()) << rel;
        ASSERT_EQ(fresh->Height(), kept->Height()) << rel;
        // Largest difference over all pixels and channels of this picture.
        float worst = 0;
        for (int y = 0; y < kept->Height(); ++y) {
            for (int x = 0; x < kept->Width(); ++x) {
                const Rgba a = fresh->Pixel(x, y);
                const Rgba b = kept->Pixel(x, y);
                // Colours are weighted by their alpha, so a difference that cannot be seen does
                // not count: at alpha 0 on both sides, red 1 against red 0 gives 0.
                worst =
                    std::max({worst, std::fabs(a.a - b.a), std::fabs(a.r * a.a - b.r * b.a),
                              std::fabs(a.g * a.a - b.g * b.a), std::fabs(a.b * a.a - b.b * b.a)});
            }
        }
        // A difference of one step, 1/255, passes and one of two steps fails.
        EXPECT_LE(worst, 1.5f / 255.0f) << rel;
        ++compared;
    }
    // Keeps the loop from passing with nothing compared.
    EXPECT_GT(compared, 100);

    // Sounds: every effect and the first track, within two steps of 16-bit rounding.
    auto same = [](const SoundBuffer& fresh, const fs::path& file) {
        // The assertions below leave only this lambda, so one bad file does not stop the
        // comparison of the others.
        std::string error;
        const auto kept = WavFile::Read(file.string(), error);
        ASSERT_TRUE(kept) << file << ": " << error;
        ASSERT_EQ(kept->samples.size(), fresh.samples.size()) << file;
        float worst = 0;
        for (std::size_t i = 0; i < fresh.samples.size(); ++i) {
            // A WAV sample cannot go beyond full scale, so a fresh value of 1.2 has to be compared
            // as 1.0.
            worst = std::max(
                worst, std::fabs(std::clamp(fresh.samples[i], -1.0f, 1.0f) - kept->samples[i]));
        }
        // Two steps of 1/32767 pass, three fail.
        EXPECT_LE(worst, 2.5f / 32767.0f) << file;
    };
    for (const SoundEffects::Effect& e : SoundEffects::MakeAll()) {
        same(e.sound, kAssets / "Sounds" / (e.name + ".wav"));
    }
    // Needs at least one plan, as front() of an empty list is undefined.
    const MusicComposer::Plan first = MusicComposer::Plans().front();
    same(MusicComposer::Compose(first), kAssets / "Music" / (first.name + ".wav"));
}

}  // namespace
}  // namespace artgen
