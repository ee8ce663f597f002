#pragma once
// Plays a replay file back headless and says whether it ended as recorded: one line of JSON
// (the run's summary with the replay's verdict) on `out`, and on `errors` why a file was
// refused or a replay no longer matches (recorded with another build or other content, or
// diverged with the same ones). The exit code: 0 when it matches, 1 when it does not, 2 when
// the file was refused.

#include <filesystem>
#include <iosfwd>

#include "scene/main/HeadlessRun.h"
#include "scene/main/ReplayFile.h"

namespace game::scene {

struct ReplayVerdict {
    bool started = false;
    bool matches = false;
    bool sameBuild = false;
    std::uint64_t endHash = 0;
    HeadlessSummary summary;
};

// Plays `replay` with the options' content folder (its other settings are not used).
ReplayVerdict PlayReplay(const Replay& replay, const HeadlessOptions& options);

int ReplayFromFile(const std::filesystem::path& file, const HeadlessOptions& options,
                   std::ostream& out, std::ostream& errors);

}  // namespace game::scene
