#pragma once
// Which of SDL's renderers draws the game's window, decided from what the machine reports.
//
// On a machine without a GPU, OpenGL is Mesa's software rasteriser (llvmpipe, softpipe,
// swrast): drawing through it costs several times the CPU, memory and start-up of SDL's own
// software renderer, and so does showing a software picture through it (SDL's framebuffer
// acceleration). So, unless asked otherwise, the software renderer draws there, with the
// framebuffer acceleration off; a real GPU gets the accelerated renderer.
//
// The decision is a pure function of the facts so it can be tested as a table; gathering
// them (and the probe that reads OpenGL's renderer string) is the SDL renderer's business.

#include <span>
#include <string>
#include <string_view>

namespace platform {

// What the player (or a benchmark) asked for on the command line.
enum class RendererRequest { Auto, Software, Gpu };

struct RendererFacts {
    std::string_view videoDriver;                // SDL's: "x11", "wayland", "offscreen", ...
    std::span<const std::string> renderDrivers;  // SDL's render drivers: "opengl", "software"
    bool gpuDevice = true;            // the system shows a GPU device (a DRM render node on Linux)
    bool softwareForced = false;      // the environment tells OpenGL to rasterise in software
    bool probed = false;              // an accelerated renderer was opened to ask what draws
    std::string_view probedRenderer;  // what it said (OpenGL's GL_RENDERER); may be empty
};

struct RendererDecision {
    enum class Pick {
        Software,     // SDL's software renderer
        Accelerated,  // the first accelerated renderer SDL has
        Probe,        // open the accelerated renderer, read what draws, then decide again
    };
    Pick pick = Pick::Software;
    // Whether SDL may show the software picture through OpenGL; meaningful for Software.
    bool framebufferAcceleration = false;
    std::string reason;  // for the start-up log line
};

// The decision for this request and these facts.
RendererDecision ChooseRenderer(RendererRequest request, const RendererFacts& facts);

// Whether an OpenGL renderer string names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace platform
