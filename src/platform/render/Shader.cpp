/*
 * Shared steps of the in-memory way to run a full-screen effect: one helper carries a picture from
 * the source texture through Process to the destination, the other runs a row-based effect over
 * the full height. Either returns false when a step fails, so the caller can take another way.
 */
#include "platform/render/Shader.h"

#include "platform/render/ScreenDraw.h"

namespace platform {

bool Shader::RenderByPixels(const ShaderInput& in) const {
    constexpr int kSlot = ShaderResources::kSlots - 1;
    if (!ProcessesPixels())
        return false;
    const ScreenSize size = in.renderer.LogicalSize();
    const TextureId out = in.resources.Texture(in.renderer, kSlot, size.width, size.height);
    Image& picture = in.resources.Picture(kSlot);
    // Reading back switches targets for a moment; the destination is set again here.
    bool ok = out != kNoTexture && in.renderer.ReadPixels(in.source, picture) &&
              picture.Width() == size.width && picture.Height() == size.height;
    ok = ok && Process({in.renderer, in.material, picture, in.resources, in.source});
    // Set on failure too, since a caller that falls back to drawing expects the destination to be
    // current.
    in.renderer.SetTarget(in.destination);
    if (!ok || !in.renderer.UpdateTexture(out, picture))
        return false;
    ScreenDraw::Copy(in.renderer, out);
    return true;
}

bool Shader::ProcessByRows(const PixelInput& in) const {
    if (!PrepareRows(in))
        return false;
    ProcessRows(in, 0, in.picture.Height());
    return true;
}

}  // namespace platform
