/*
 * Compares the manifests under an assets folder with the files on disk, in both directions:
 * entries are checked against the files they name, then the folder is searched for files no entry
 * lists. The three sections run in the order sprites, sounds, music and append to one shared
 * Report, so a fault in one never stops the next. A manifest that cannot be read ends its own
 * section with the counts left at 0. Effects and music share CheckWavs; only music goes on to
 * compare its decoded tracks with one another.
 */
#include "check/AssetCheck.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "check/SoundMeasure.h"
#include "paint/Canvas.h"
#include "sound/WavFile.h"

namespace artgen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr float kMaxPeak = 0.999f;  // below 0 dBFS: no sample at full scale
// Half a percent of full scale; a mean of exactly this size still passes.
constexpr float kMaxDc = 0.005f;

// Returns null after recording the problem, so callers need only test is_null. A non-null result
// is an object, which matters because value() throws on other types.
json ReadJson(const fs::path& path, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path.string() + ": missing");
        return json();
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The false turns exceptions off: a syntax error comes back as a discarded value instead.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(path.string() + ": not a JSON object");
        return json();
    }
    return doc;
}

// A manifest file name: relative, no "..", no absolute or rooted path.
bool SafeRelative(const std::string& name) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so it is
    // refused to give one answer on every platform.
    if (name.empty() || name.find('\\') != std::string::npos) {
        return false;
    }
    const fs::path p(name);
    // Three tests because on Windows "C:a.png" has a root name and "/a.png" a root directory, yet
    // neither counts as absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        return false;
    }
    // Compares whole path components, so "a..b.png" passes while "ui/../b.png" does not.
    for (const fs::path& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Returns paths relative to root with forward slashes, such as "ui/a.png", so they compare
// directly with manifest strings. A folder that does not exist gives an empty set, and the
// extension must match in case.
std::set<std::string> FilesWithExtension(const fs::path& root, const std::string& ext) {
    std::set<std::string> found;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return found;
    }
    // The error_code forms make a failed open or step end the walk rather than throw.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ext) {
            found.insert(fs::relative(it->path(), root).generic_string());
        }
    }
    return found;
}

// A whole number written as 64.0 is stored as a float and does not count.
bool IsInt(const json& j) {
    return j.is_number_integer() || j.is_number_unsigned();
}

// Goes over the entries first, then masks, animations and unlisted files, because the later passes
// rely on the names and sizes the first one gathers. An entry counts as a picture once its file
// loads, even when its size, pivot or border is then reported.
void CheckSprites(const fs::path& root, AssetCheck::Report& r) {
    const fs::path dir = root / "Sprites";
    const json doc = ReadJson(dir / "atlas.json", r.problems);
    if (doc.is_null()) {
        return;
    }
    const json& sprites = doc.value("sprites", json());
    // A missing key yields null here, which the next test reports together with values of the
    // wrong type.
    if (!sprites.is_object()) {
        r.problems.push_back("atlas.json: no sprites object");
        return;
    }
    std::set<std::string> listed;
    std::map<std::string, std::pair<int, int>> sizes;
    for (const auto& [name, e] : sprites.items()) {
        const std::string where = "atlas.json: " + name + ": ";
        // The order of these tests matters: value() throws on a non-object, and reading an absent
        // key from a const object with [] is undefined, so is_object and contains must come first.
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string() ||
            !IsInt(e.value("width", json())) || !IsInt(e.value("height", json()))) {
            r.problems.push_back(where + "needs file, width and height");
            continue;
        }
        const std::string file = e["file"].get<std::string>();
        if (!SafeRelative(file)) {
            r.problems.push_back(where + "file is not a plain relative path");
            continue;
        }
        // Recorded before loading, so a file that fails to decode is not reported a second time as
        // unlisted.
        listed.insert(file);
        const int w = e["width"].get<int>();
        const int h = e["height"].get<int>();
        // Holds the listed size rather than the decoded one, so masks can be compared even when a
        // picture does not load.
        sizes[name] = {w, h};
        std::string error;
        const auto picture = Canvas::LoadPng((dir / file).string(), error);
        if (!picture) {
            r.problems.push_back(where + file + " does not load: " + error);
            continue;
        }
        if (picture->Width() != w || picture->Height() != h) {
            r.problems.push_back(where + file + " is " + std::to_string(picture->Width()) + "x" +
                                 std::to_string(picture->Height()) + ", listed " +
                                 std::to_string(w) + "x" + std::to_string(h));
        }
        // Pivot and pixelsPerUnit are both required: if absent they read as null and fail the type
        // tests.
        const json& pivot = e.value("pivot", json());
        if (!pivot.is_array() || pivot.size() != 2 || !pivot[0].is_number() ||
            !pivot[1].is_number()) {
            r.problems.push_back(where + "pivot must be two numbers");
        }
        const json& ppu = e.value("pixelsPerUnit", json());
        if (!ppu.is_number() || !(ppu.get<double>() > 0.0)) {
            r.problems.push_back(where + "pixelsPerUnit must be positive");
        }
        // The border is optional. Its order is left, bottom, right, top, so items 0 and 2 share
        // the width and items 1 and 3 the height. With a width of 64, left 32 and right 32 just
        // fit, while 32 and 33 are reported. Testing shaped first keeps get<int> away from items
        // that are not integers.
        if (e.contains("border")) {
            const json& b = e["border"];
            const bool shaped = b.is_array() && b.size() == 4 && IsInt(b[0]) && IsInt(b[1]) &&
                                IsInt(b[2]) && IsInt(b[3]);
            if (!shaped || b[0].get<int>() < 0 || b[1].get<int>() < 0 || b[2].get<int>() < 0 ||
                b[3].get<int>() < 0 || b[0].get<int>() + b[2].get<int>() > w ||
                b[1].get<int>() + b[3].get<int>() > h) {
                r.problems.push_back(where + "border must be four non-negative sizes that fit");
            }
        }
        ++r.pictures;
    }
    // A separate pass, since a mask may name a sprite that comes later in the manifest. An entry
    // rejected above has no recorded size and reads as 0 by 0 here.
    for (const auto& [name, e] : sprites.items()) {
        if (e.is_object() && e.contains("mask")) {
            const json& m = e["mask"];
            if (!m.is_string() || !sizes.contains(m.get<std::string>()) ||
                sizes[m.get<std::string>()] != sizes[name]) {
                r.problems.push_back("atlas.json: " + name +
                                     ": mask must name a sprite of the same size");
            }
        }
    }
    // Unlike sprites, animations may be left out: the default is an empty object and the loop does
    // nothing.
    const json& animations = doc.value("animations", json::object());
    for (const auto& [name, a] : animations.items()) {
        const json& frames = a.value("frames", json());
        const json& fps = a.value("fps", json());
        if (!frames.is_array() || frames.empty() || !fps.is_number() ||
            !(fps.get<double>() > 0.0)) {
            r.problems.push_back("atlas.json: animation " + name +
                                 " needs frames and a positive fps");
            continue;
        }
        // Frames are looked up among the manifest's names, not among the pictures that loaded.
        // Each unknown frame adds its own line, and the animation is still counted.
        for (const json& f : frames) {
            if (!f.is_string() || !sprites.contains(f.get<std::string>())) {
                r.problems.push_back("atlas.json: animation " + name + " names an unknown frame");
            }
        }
        ++r.animations;
    }
    for (const std::string& f : FilesWithExtension(dir, ".png")) {
        if (!listed.contains(f)) {
            r.problems.push_back("Sprites/" + f + ": not in atlas.json");
        }
    }
}

// Keeps the decoded samples beside the name so that CheckMusic can compare tracks in pairs without
// reading the files again.
struct Loaded {
    std::string name;
    SoundBuffer sound;
};

// Checks one manifest's entries; returns the sounds that loaded.
std::vector<Loaded> CheckWavs(const fs::path& dir, const json& entries, const std::string& manifest,
                              const AssetCheck::Limits* music, AssetCheck::Report& r) {
    // Holds each entry whose file decodes, whatever else is reported about it, so its size is the
    // count the callers store. The music pointer picks the rules: null means effects, otherwise it
    // gives the length limits.
    std::vector<Loaded> loaded;
    std::set<std::string> listed;
    if (!entries.is_object()) {
        r.problems.push_back(manifest + ": no entries");
        return loaded;
    }
    for (const auto& [name, e] : entries.items()) {
        const std::string where = manifest + ": " + name + ": ";
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string() ||
            !SafeRelative(e["file"].get<std::string>())) {
            r.problems.push_back(where + "needs a plain relative file");
            continue;
        }
        const std::string file = e["file"].get<std::string>();
        listed.insert(file);
        std::string error;
        auto sound = WavFile::Read((dir / file).string(), error);
        if (!sound) {
            r.problems.push_back(where + file + ": " + error);
            continue;
        }
        // The default of -1 matches no real rate or channel count, so an absent field is reported
        // as a difference. The type of the default also decides what value() returns, hence the
        // cast that makes frames compare as a size_t.
        if (e.value("sampleRate", -1) != sound->sampleRate ||
            e.value("channels", -1) != sound->channels ||
            e.value("frames", static_cast<std::size_t>(0)) != sound->Frames()) {
            r.problems.push_back(where + "rate, channels or length differ from the file");
        }
        const int rate = sound->sampleRate;
        // From here on nothing skips to the next entry, so one sound can collect several problems.
        if (music) {
            if (sound->channels != 2 || (rate != 22050 && rate != 44100 && rate != 48000)) {
                r.problems.push_back(where + "music must be stereo at 22.05, 44.1 or 48 kHz");
            }
            // Both limits are inclusive: with the defaults, exactly 30 or 60 seconds passes.
            if (sound->Seconds() < music->minMusicSeconds ||
                sound->Seconds() > music->maxMusicSeconds) {
                std::ostringstream range;
                range << music->minMusicSeconds << " to " << music->maxMusicSeconds;
                r.problems.push_back(where + "music must last " + range.str() + " seconds");
            }
            // The jump in the message is only the step across the seam. The verdict also weighs
            // the steps beside it, so a small jump can fail in a quiet passage and a larger one
            // pass in a loud one.
            if (!SoundMeasure::LoopsCleanly(*sound)) {
                r.problems.push_back(where + "does not loop cleanly (jump " +
                                     std::to_string(SoundMeasure::Jump(*sound, *sound)) + ")");
            }
        } else if (sound->channels != 1 || (rate != 44100 && rate != 48000)) {
            r.problems.push_back(where + "effects must be mono at 44.1 or 48 kHz");
        }
        // An empty sound can go on to the next two tests, as both measures return 0 for it.
        if (sound->Frames() == 0) {
            r.problems.push_back(where + "is empty");
        }
        if (SoundMeasure::Peak(*sound) > kMaxPeak) {
            r.problems.push_back(where + "peaks at full scale");
        }
        if (SoundMeasure::DcOffset(*sound) > kMaxDc) {
            r.problems.push_back(where + "has a DC offset");
        }
        // Moves the samples out, so this has to stay the last use of sound.
        loaded.push_back({name, std::move(*sound)});
    }
    for (const std::string& f : FilesWithExtension(dir, ".wav")) {
        if (!listed.contains(f)) {
            r.problems.push_back(dir.filename().string() + "/" + f + ": not in " + manifest);
        }
    }
    return loaded;
}

// Passing null limits selects the effect rules.
void CheckSounds(const fs::path& root, AssetCheck::Report& r) {
    const json doc = ReadJson(root / "Sounds" / "sounds.json", r.problems);
    if (!doc.is_null()) {
        r.sounds = static_cast<int>(
            CheckWavs(root / "Sounds", doc.value("sounds", json()), "sounds.json", nullptr, r)
                .size());
    }
}

void CheckMusic(const fs::path& root, const AssetCheck::Limits& limits, AssetCheck::Report& r) {
    const json doc = ReadJson(root / "Music" / "music.json", r.problems);
    if (doc.is_null()) {
        return;
    }
    const json& tracks = doc.value("tracks", json());
    const std::vector<Loaded> loaded = CheckWavs(root / "Music", tracks, "music.json", &limits, r);
    r.tracks = static_cast<int>(loaded.size());
    // Visits ordered pairs, because a flowing into b says nothing about b flowing into a: three
    // tracks of one rate give six tests. A track is not paired with itself here, since CheckWavs
    // has already tested its loop.
    for (const Loaded& a : loaded) {
        for (const Loaded& b : loaded) {
            if (&a != &b && a.sound.sampleRate == b.sound.sampleRate &&
                !SoundMeasure::FlowsInto(a.sound, b.sound)) {
                r.problems.push_back("music.json: " + a.name + " does not flow into " + b.name);
            }
        }
    }
    for (const char* set : {"intro", "gameplay"}) {
        const json& names = doc.value(set, json());
        int known = 0;
        if (names.is_array()) {
            for (const json& n : names) {
                known +=
                    (n.is_string() && tracks.is_object() && tracks.contains(n.get<std::string>()))
                        ? 1
                        : 0;
            }
        }
        // Every name must be known, not just two of them: three names with one unknown give known
        // = 2 against a size of 3 and are reported. An absent set reads as null and is reported
        // too.
        if (known < 2 || !names.is_array() || known != static_cast<int>(names.size())) {
            r.problems.push_back(std::string("music.json: the ") + set +
                                 " set must name two or more known tracks");
        }
    }
}

}  // namespace

AssetCheck::Report AssetCheck::Run(const std::string& assetsDir, const Limits& limits) {
    Report r;
    const fs::path root(assetsDir);
    CheckSprites(root, r);
    CheckSounds(root, r);
    CheckMusic(root, limits, r);
    return r;
}

}  // namespace artgen
