// The window's renderer chosen from what the machine reports: a table of machines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RendererChoice.h"

namespace platform {
namespace {

using Pick = RendererDecision::Pick;

const std::vector<std::string> kDesktopDrivers = {"opengl", "opengles2", "software"};
const std::vector<std::string> kSoftwareOnly = {"software"};

// A row holds what ChooseRenderer is told and what it must answer. Rows are filled by position, so
// a field added in the middle shifts the meaning of the values after it.
struct Machine {
    const char* what;
    RendererRequest request;
    const char* videoDriver;
    // Null leaves the list in RendererFacts at its default, which is how a row reports no render
    // drivers; otherwise it points at one of the lists above, which the rows share.
    const std::vector<std::string>* drivers;
    bool gpuDevice;
    bool softwareForced;
    bool probed;
    // Copied into the facts even when probed is false, so the unprobed rows keep it empty.
    const char* probedRenderer;
    Pick expected;
    // The search is case-sensitive, so this must match the reason's own letters: the row whose
    // renderer says SWRAST in capitals looks for "rasteriser".
    const char* reasonHolds;  // a piece of the logged reason
};

constexpr auto Auto = RendererRequest::Auto;

// An explicit request outranks the facts: the same llvmpipe string expects Software under Auto but
// Accelerated under --gpu. Under Auto, a missing GPU device, forced software or no accelerated
// driver settles the pick without a probe.
const Machine kMachines[] = {
    {"a real GPU, not asked yet", Auto, "x11", &kDesktopDrivers, true, false, false, "",
     Pick::Probe, "ask"},
    {"a real GPU, asked", Auto, "x11", &kDesktopDrivers, true, false, true,
     "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Pick::Accelerated, "Intel"},
    {"a GPU under Wayland", Auto, "wayland", &kDesktopDrivers, true, false, true,
     "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", Pick::Accelerated, "Radeon"},
    {"a GPU that names nothing (not OpenGL)", Auto, "windows", &kDesktopDrivers, true, false, true,
     "", Pick::Accelerated, "accelerated"},
    {"a render node but OpenGL is llvmpipe (Xvfb)", Auto, "x11", &kDesktopDrivers, true, false,
     true, "llvmpipe (LLVM 15.0.6, 256 bits)", Pick::Software, "llvmpipe"},
    {"softpipe", Auto, "x11", &kDesktopDrivers, true, false, true, "softpipe", Pick::Software,
     "softpipe"},
    {"the old swrast, in capitals", Auto, "x11", &kDesktopDrivers, true, false, true,
     "Software Rasterizer SWRAST", Pick::Software, "rasteriser"},
    {"no GPU device: no probe at all", Auto, "x11", &kDesktopDrivers, false, false, false, "",
     Pick::Software, "no GPU"},
    {"OpenGL told to rasterise in software", Auto, "x11", &kDesktopDrivers, true, true, false, "",
     Pick::Software, "software"},
    {"only the software render driver", Auto, "x11", &kSoftwareOnly, true, false, false, "",
     Pick::Software, "no accelerated"},
    {"no render drivers at all", Auto, "x11", nullptr, true, false, false, "", Pick::Software,
     "no accelerated"},
    {"SDL's dummy video", Auto, "dummy", &kDesktopDrivers, true, false, false, "", Pick::Software,
     "display"},
    {"--software on a real GPU", RendererRequest::Software, "x11", &kDesktopDrivers, true, false,
     true, "NVIDIA GeForce RTX 3060/PCIe/SSE2", Pick::Software, "--software"},
    {"--gpu without a GPU", RendererRequest::Gpu, "x11", &kDesktopDrivers, false, false, false, "",
     Pick::Accelerated, "--gpu"},
    {"--gpu on llvmpipe", RendererRequest::Gpu, "x11", &kDesktopDrivers, true, false, true,
     "llvmpipe (LLVM 15.0.6, 256 bits)", Pick::Accelerated, "--gpu"},
};

TEST(RendererChoiceTest, PicksByWhatTheMachineReports) {
    for (const Machine& m : kMachines) {
        SCOPED_TRACE(m.what);
        // Made afresh for each row, so the row with a null list can't inherit the drivers of the
        // row before it.
        RendererFacts facts;
        facts.videoDriver = m.videoDriver;
        if (m.drivers != nullptr)
            facts.renderDrivers = *m.drivers;
        facts.gpuDevice = m.gpuDevice;
        facts.softwareForced = m.softwareForced;
        facts.probed = m.probed;
        facts.probedRenderer = m.probedRenderer;
        const RendererDecision d = ChooseRenderer(m.request, facts);
        EXPECT_EQ(d.pick, m.expected);
        EXPECT_NE(d.reason.find(m.reasonHolds), std::string::npos) << d.reason;
        // The software picture never goes through OpenGL: that is what costs on such machines.
        if (d.pick == Pick::Software) {
            // Checked for Software alone; the other picks leave this flag open here.
            EXPECT_FALSE(d.framebufferAcceleration);
        }
    }
}

TEST(RendererChoiceTest, ProbingTwiceNeverAsksAgain) {
    // After a probe the answer is final, whatever it said: the caller opens nothing more.
    for (const char* said : {"", "llvmpipe", "Mali-G78", "?"}) {
        // gpuDevice and softwareForced stay at their defaults, so the test takes either final pick
        // and refuses only another Probe.
        RendererFacts facts;
        facts.videoDriver = "x11";
        facts.renderDrivers = kDesktopDrivers;
        facts.probed = true;
        facts.probedRenderer = said;
        EXPECT_NE(ChooseRenderer(RendererRequest::Auto, facts).pick, Pick::Probe) << said;
    }
}

TEST(RendererChoiceTest, NamesTheSoftwareRasterisers) {
    EXPECT_TRUE(IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(IsSoftwareRasteriser("LLVMPIPE"));
    EXPECT_TRUE(IsSoftwareRasteriser("softpipe"));
    EXPECT_TRUE(IsSoftwareRasteriser("Software Rasterizer (swrast)"));
    // An empty name must not count as software, or the table's GPU that names nothing would lose
    // its acceleration.
    EXPECT_FALSE(IsSoftwareRasteriser(""));
    EXPECT_FALSE(IsSoftwareRasteriser("Mesa Intel(R) Xe Graphics (TGL GT2)"));
    // Part of the name is not enough: the table's Wayland GPU has "LLVM 15.0.6" in its renderer
    // string and must still be picked as accelerated.
    EXPECT_FALSE(IsSoftwareRasteriser("llvm"));
}

}  // namespace
}  // namespace platform
