/*
 * Renders every effect and every music plan in turn, writes each as a wav file and describes it in
 * a JSON index beside the wavs, one index per folder. An entry is added only after its wav has
 * been written, so a failed file is left out of the index. Failures gather in one list and never
 * stop the run: the pieces after a failed one are still made.
 */
#include "sound/SoundBook.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "sound/MusicComposer.h"
#include "sound/SoundEffects.h"
#include "sound/WavFile.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// A failed open puts the stream in a failed state and later output to it is ignored, so the one
// check after writing covers the open as well.
bool WriteJson(const fs::path& path, const nlohmann::json& doc,
               std::vector<std::string>& problems) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << "\n";
    if (!out) {
        problems.push_back("cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> SoundBook::MakeAll(const std::string& assetsDir) {
    std::vector<std::string> problems;
    const fs::path sounds = fs::path(assetsDir) / "Sounds";
    const fs::path music = fs::path(assetsDir) / "Music";
    // With an error code passed in, a filesystem failure here does not throw; a folder that could
    // not be made shows up below as failed writes.
    std::error_code ec;
    fs::create_directories(sounds, ec);
    fs::create_directories(music, ec);

    // Starts as an empty object because a default json value is null, which would be written if no
    // effect succeeded.
    nlohmann::json effects = nlohmann::json::object();
    for (const SoundEffects::Effect& e : SoundEffects::MakeAll()) {
        std::string error;
        const std::string file = e.name + ".wav";
        if (!WavFile::Write((sounds / file).string(), e.sound, error)) {
            problems.push_back(error);
            continue;
        }
        // The name is both key and file stem, so a repeated name would replace the earlier wav and
        // its entry. Frames counts sample groups, not single floats.
        effects[e.name] = {{"file", file},
                           {"kind", e.kind},
                           {"sampleRate", e.sound.sampleRate},
                           {"channels", e.sound.channels},
                           {"frames", e.sound.Frames()}};
    }
    WriteJson(sounds / "sounds.json", {{"sounds", effects}}, problems);

    nlohmann::json tracks = nlohmann::json::object();
    // A json object sorts its keys, so these arrays are what keeps the order of Plans().
    nlohmann::json intro = nlohmann::json::array();
    nlohmann::json gameplay = nlohmann::json::array();
    for (const MusicComposer::Plan& plan : MusicComposer::Plans()) {
        const SoundBuffer track = MusicComposer::Compose(plan);
        std::string error;
        const std::string file = plan.name + ".wav";
        if (!WavFile::Write((music / file).string(), track, error)) {
            problems.push_back(error);
            continue;
        }
        // Any set other than Intro is listed as gameplay.
        const bool isIntro = plan.set == MusicComposer::Set::Intro;
        tracks[plan.name] = {{"file", file},
                             {"set", isIntro ? "intro" : "gameplay"},
                             {"bpm", plan.bpm},
                             {"bars", plan.bars},
                             {"loops", true},
                             {"sampleRate", track.sampleRate},
                             {"channels", track.channels},
                             {"frames", track.Frames()}};
        (isIntro ? intro : gameplay).push_back(plan.name);
    }
    WriteJson(music / "music.json", {{"tracks", tracks}, {"intro", intro}, {"gameplay", gameplay}},
              problems);
    return problems;
}

}  // namespace artgen
