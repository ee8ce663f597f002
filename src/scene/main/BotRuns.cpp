/*
 * Plays a series of headless runs, gathers their survival times into a distribution and prints
 * both as lines of text. RunSeries gives each run its own seed and returns the summaries in order.
 * ReportSeries passes each one to the single-run report, then adds the distribution's JSON.
 */
#include "scene/main/BotRuns.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace game::scene {
namespace {

// Expects ascending values and q from 0 to 1. For 10, 20, 40, 50 and q 0.25 the position is 0.75,
// so the result is 10 + (20 - 10) * 0.75 = 17.5. The cap on high keeps q 1 from reading past the
// end.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty())
        return 0;
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    const double t = at - static_cast<double>(low);
    return sorted[low] + (sorted[high] - sorted[low]) * t;
}

}  // namespace

// Each step can be inverted, so different indexes under one seed give different results. The +1
// matters for seed 0 and index 0, where a zero state would come out as zero.
std::uint64_t SeriesSeed(std::uint64_t seed, std::size_t index) {
    // splitmix64 of the pair.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::vector<HeadlessSummary> RunSeries(const HeadlessOptions& options, std::size_t runs) {
    std::vector<HeadlessSummary> out;
    runs = std::min(runs, kMaxSeriesRuns);
    out.reserve(runs);
    for (std::size_t i = 0; i < runs; ++i) {
        HeadlessOptions o = options;
        o.seed = SeriesSeed(options.seed, i);
        o.stopAtFirstDeath = true;
        out.push_back(RunHeadless(o));
        if (!out.back().contentErrors.empty())
            break;  // every run would say the same
    }
    return out;
}

SurvivalDistribution Distribution(const std::vector<HeadlessSummary>& runs) {
    SurvivalDistribution d;
    std::vector<double> times;
    times.reserve(runs.size());
    for (const HeadlessSummary& s : runs) {
        // Runs that did not end count with the time they reached, so they pull the quartiles and
        // the mean too.
        times.push_back(s.survivalTime);
        if (s.runEnded) {
            ++d.causes[s.causeOfDeath];
            if (s.causeRow >= 0 && s.causeRow <= 1)
                ++d.entranceCauses[s.causeOfDeath];
        } else
            ++d.unended;
    }
    std::sort(times.begin(), times.end());
    d.runs = times.size();
    // Leaves the figures at zero and avoids dividing by zero below.
    if (times.empty())
        return d;
    d.min = times.front();
    d.max = times.back();
    d.q1 = Quantile(times, 0.25);
    d.median = Quantile(times, 0.5);
    d.q3 = Quantile(times, 0.75);
    double sum = 0;
    for (const double t : times)
        sum += t;
    d.mean = sum / static_cast<double>(times.size());
    return d;
}

std::string SurvivalDistribution::ToJson(float skill) const {
    char text[400];
    std::snprintf(text, sizeof text,
                  "{\"series\":{\"runs\":%zu,\"skill\":%.3f,\"unended\":%zu,\"survivalTime\":{"
                  "\"min\":%.3f,\"q1\":%.3f,\"median\":%.3f,\"q3\":%.3f,\"max\":%.3f,"
                  "\"mean\":%.3f},\"causes\":{",
                  runs, static_cast<double>(skill), unended, min, q1, median, q3, max, mean);
    // Only numbers go through the fixed buffer; causes, whose length is open, are appended to the
    // string.
    std::string json = text;
    const auto list = [&json](const std::map<std::string, int>& counts) {
        bool first = true;
        for (const auto& [cause, count] : counts) {
            if (!first)
                json += ',';
            first = false;
            json += JsonText(cause) + ':' + std::to_string(count);
        }
    };
    list(causes);
    json += "},\"entranceCauses\":{";
    list(entranceCauses);
    // Closes entranceCauses, series and the outer object.
    json += "}}}";
    return json;
}

int ReportSeries(const std::vector<HeadlessSummary>& runs, float skill, std::ostream& out,
                 std::ostream& errors) {
    // One failed run sets the code to 1, but the remaining runs and the distribution are still
    // printed.
    int code = 0;
    for (const HeadlessSummary& s : runs) {
        if (ReportHeadlessRun(s, out, errors) != 0)
            code = 1;
    }
    out << Distribution(runs).ToJson(skill) << '\n';
    return code;
}

}  // namespace game::scene
