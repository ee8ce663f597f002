/*
 * Plays a recording in a headless game and judges whether it ended in the same state. PlayReplay
 * produces the verdict; ReplayFromFile adds loading, one JSON line on `out`, messages on `errors`
 * and the exit code: 0 for a match, 1 for none, 2 for a refused file. The fingerprint never
 * decides the result, it only chooses the message.
 */
#include "scene/main/ReplayRun.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "scene/main/ReplayState.h"

namespace game::scene {
namespace {

// Frames the menu may take to start the run before the recording's first one.
constexpr std::uint64_t kMenuFrames = 600;

// Always 16 digits, so 255 gives 00000000000000ff, and with the closing zero it fits the buffer.
// As text the hash also survives JSON readers that hold numbers as doubles.
std::string Hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

ReplayVerdict PlayReplay(const Replay& replay, const HeadlessOptions& options) {
    ReplayVerdict verdict;
    verdict.sameBuild = replay.fingerprint == BuildFingerprint(options.assets / "Data");
    // Only the assets path is taken from the caller's options; the seed comes from the recording.
    // The options point at `replay`, so it has to outlive the game.
    HeadlessOptions o;
    o.assets = options.assets;
    o.seed = replay.seed;
    o.replay = &replay;
    HeadlessGame game(o);
    // Bounded: the menu's frames, then one frame per recorded one.
    game.RunFrames(kMenuFrames + replay.frames.size() + 1);
    verdict.started = game.ReplayStarted();
    verdict.endHash = game.ReplayEndHash();
    // An equal hash counts only when the run started and the game reports it finished.
    verdict.matches = verdict.started && game.Finished() && verdict.endHash == replay.endHash;
    verdict.summary = game.Summary();
    return verdict;
}

int ReplayFromFile(const std::filesystem::path& file, const HeadlessOptions& options,
                   std::ostream& out, std::ostream& errors) {
    std::string error;
    const std::optional<Replay> replay = Replay::Load(file, error);
    if (!replay) {
        errors << "replay refused: " << error << '\n';
        return 2;
    }
    // Decode checks only the form of a setting; here its meaning is checked, before anything is
    // played.
    for (const ReplaySetting& s : replay->settings) {
        if (!IsRunSetting(s)) {
            errors << "replay refused: " << file.string() << ": '" << s.key
                   << "' is not a run setting\n";
            return 2;
        }
    }
    const ReplayVerdict v = PlayReplay(*replay, options);
    for (const std::string& e : v.summary.contentErrors)
        errors << e << '\n';
    std::string line = v.summary.ToJson();
    // Drops the summary's closing brace to append one more member: {"a":1} becomes
    // {"a":1,"replay":{...}}, and the last of the two braces closes the whole object again.
    line.pop_back();
    line += ",\"replay\":{\"frames\":" + std::to_string(replay->frames.size()) +
            ",\"matches\":" + (v.matches ? "true" : "false") +
            ",\"sameBuild\":" + (v.sameBuild ? "true" : "false") + ",\"endHash\":\"" +
            Hex(v.endHash) + "\",\"expectedHash\":\"" + Hex(replay->endHash) + "\"}}";
    out << line << '\n';
    if (v.matches) {
        if (!v.sameBuild)
            errors << "note: " << file.string()
                   << " was recorded with another build or other content; it still matches\n";
        return 0;
    }
    // Tested first, because without a start the end hash says nothing about the build or the
    // content.
    if (!v.started) {
        errors << "the replay did not start: the menu never started a run\n";
    } else if (!v.sameBuild) {
        errors << "this replay was recorded with another build or other content and no longer "
                  "plays the same run (its end hash "
               << Hex(replay->endHash) << ", here " << Hex(v.endHash) << ")\n";
    } else {
        errors << "the replay diverged from its recording with the same build and content (its "
                  "end hash "
               << Hex(replay->endHash) << ", here " << Hex(v.endHash) << ")\n";
    }
    return 1;
}

}  // namespace game::scene
