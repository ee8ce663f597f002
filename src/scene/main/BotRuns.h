#pragma once
// A series of bot runs for balancing: N runs, each from its own seed derived from the
// series' seed, each ending at its first death (or after the minutes of one run, which the
// summary then reports as a run that did not end), and the distribution of their survival
// times.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "scene/main/HeadlessRun.h"

namespace game::scene {

struct SurvivalDistribution {
    std::size_t runs = 0;
    std::size_t unended = 0;  // still alive when their minutes were up
    double min = 0, q1 = 0, median = 0, q3 = 0, max = 0, mean = 0;
    std::map<std::string, int> causes;  // cause of death -> runs
    // The same for causes that stood in the first two rows of their room (its entrance).
    std::map<std::string, int> entranceCauses;

    std::string ToJson(float skill) const;
};

// The seed of run `index` of a series (a mixing function, so neighbouring series differ).
std::uint64_t SeriesSeed(std::uint64_t seed, std::size_t index);

// Plays `runs` runs (at most kMaxSeriesRuns) with `options` (its seed is the series' seed).
std::vector<HeadlessSummary> RunSeries(const HeadlessOptions& options, std::size_t runs);
inline constexpr std::size_t kMaxSeriesRuns = 10000;

// Quartiles by linear interpolation between the sorted survival times.
SurvivalDistribution Distribution(const std::vector<HeadlessSummary>& runs);

// Each run's line, then the distribution's line on `out`; content errors on `errors`. The
// exit code: 0 when no run logged an error.
int ReportSeries(const std::vector<HeadlessSummary>& runs, float skill, std::ostream& out,
                 std::ostream& errors);

}  // namespace game::scene
