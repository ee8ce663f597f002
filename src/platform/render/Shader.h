#pragma once
// A full-screen effect found by name (ShaderLibrary). Our renderer has no programmable
// shaders, so a shader here is C++ drawing with what every renderer has: render targets,
// blend modes, quads, triangles and textures computed on the processor (UpdateTexture).
// Each effect reads its settings from a material's named properties.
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
};

}  // namespace platform
