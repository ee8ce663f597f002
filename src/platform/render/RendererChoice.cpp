/*
 * Settles which renderer draws through an ordered list of tests, where the first match returns. An
 * explicit request wins over every fact, then come the facts that force software, and last the
 * string the probe read. An Auto request may take two calls: the first returns Probe, and the
 * second needs probed set and probedRenderer filled in.
 */
#include "platform/render/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
    const auto lower = [](char c) {
        // The cast matters: tolower is undefined for a negative char other than EOF.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// An empty list gives false, so ChooseRenderer falls back to software.
bool HasAcceleratedDriver(std::span<const std::string> drivers) {
    return std::any_of(drivers.begin(), drivers.end(),
                       [](const std::string& d) { return d != "software"; });
}

RendererDecision Software(std::string reason) {
    return {RendererDecision::Pick::Software, false, std::move(reason)};
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 3> kRasterisers = {"llvmpipe", "softpipe", "swrast"};
    return std::any_of(kRasterisers.begin(), kRasterisers.end(),
                       [glRenderer](std::string_view r) { return ContainsNoCase(glRenderer, r); });
}

RendererDecision ChooseRenderer(RendererRequest request, const RendererFacts& facts) {
    using Pick = RendererDecision::Pick;
    if (request == RendererRequest::Software)
        return Software("asked for (--software)");
    if (request == RendererRequest::Gpu)
        return {Pick::Accelerated, false, "asked for (--gpu)"};
    if (!HasAcceleratedDriver(facts.renderDrivers))
        return Software("no accelerated render driver");
    if (facts.videoDriver == "dummy")
        return Software("no display to accelerate");
    if (facts.softwareForced)
        return Software("OpenGL is told to rasterise in software");
    if (!facts.gpuDevice)
        return Software("no GPU device");
    // Stays below the tests that can settle on software without a probe, and above those that read
    // probedRenderer.
    if (!facts.probed)
        return {Pick::Probe, false, "to ask the accelerated renderer what draws"};
    if (IsSoftwareRasteriser(facts.probedRenderer))
        return Software("OpenGL is only a software rasteriser (" +
                        std::string(facts.probedRenderer) + ")");
    // An empty string matches no rasteriser name, so a probe that learned nothing still gets the
    // accelerated renderer.
    if (facts.probedRenderer.empty())
        return {Pick::Accelerated, false, "accelerated renderer"};
    return {Pick::Accelerated, false, "GPU: " + std::string(facts.probedRenderer)};
}

}  // namespace platform
