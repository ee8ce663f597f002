#pragma once
// A full-screen effect found by name (ShaderLibrary). Our renderer has no programmable
// shaders, so a shader here is C++ drawing with what every renderer has: render targets,
// blend modes, quads, triangles and textures computed on the processor (UpdateTexture).
// Each effect reads its settings from a material's named properties.
//
// An effect that can also be done on the picture's pixels in memory says so
// (ProcessesPixels) and does it in Process: on renderers that read back cheaply
// (Renderer::CheapReadBack) the scene renderer reads the picture once for a run of such
// passes and writes it once, and Render goes the same way through RenderByPixels. Elsewhere
// Render draws with blend modes.
//
// Shaders are shared and hold no state of their own: whatever an effect keeps between
// frames (generated textures, scratch targets, pixel buffers) lives in the caller's
// ShaderResources, so two passes on one shader do not disturb each other.

#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderResources.h"

namespace platform {

struct ShaderInput {
    Renderer& renderer;
    const Material& material;
    TextureId source;       // the picture so far; never the current target
    TextureId destination;  // a render target of the logical size, current and cleared
    ShaderResources& resources;
};

struct PixelInput {
    Renderer& renderer;  // for textures the effect reads; it may change the current target
    const Material& material;
    Image& picture;  // the picture so far; the result on return (same size, opaque)
    ShaderResources& resources;
    // The texture the picture was read from and is the picture of; kNoTexture for none.
    TextureId source = kNoTexture;
};

class Shader {
public:
    virtual ~Shader() = default;

    // The name materials find it by, e.g. "Hidden/CRT".
    virtual std::string_view Name() const = 0;
    // False when this build cannot run the effect at all; callers then copy the picture.
    virtual bool IsSupported() const { return true; }
    // Draws the effect of `input.source` into `input.destination`. On return the
    // destination is the current target and holds the whole picture, opaque where the
    // source was. Never throws; a step the device refuses is skipped (the renderer logs).
    virtual void Render(const ShaderInput& input) const = 0;

    // True when Process can do this effect.
    virtual bool ProcessesPixels() const { return false; }
    // The whole effect on `input.picture`; false, with the picture untouched, when it
    // cannot (a texture it needs cannot be read, a setting it cannot do this way).
    virtual bool Process(const PixelInput& /*input*/) const { return false; }

    // For an effect where what a pixel becomes depends on that pixel and its place alone:
    // the frame's work split in two, so that a run of such passes walks the picture once, a
    // band of rows through every pass while the band is in cache. PrepareRows readies what
    // the effect needs for a picture of `input.picture`'s size (it reads no pixel of it);
    // false, with nothing changed, when it cannot this frame (the pass then takes Process).
    // After a true, ProcessRows does the effect on rows [firstRow, endRow) of the picture,
    // any number of times, with the same material, within the same frame.
    virtual bool PrepareRows(const PixelInput& /*input*/) const { return false; }
    virtual void ProcessRows(const PixelInput& /*input*/, int /*firstRow*/, int /*endRow*/) const {}

protected:
    // For Render on a renderer that reads back cheaply: reads `input.source` back, runs
    // Process and draws the result into the destination. False (nothing drawn, the
    // destination current) when any step fails; the caller then draws the effect.
    // Uses the resources' last slot.
    bool RenderByPixels(const ShaderInput& input) const;
    // Process for a shader that works by rows: PrepareRows, then every row at once.
    bool ProcessByRows(const PixelInput& input) const;
};

}  // namespace platform
