/*
 * Draws the source texture through ScreenDraw::Copy, using neither material nor destination.
 */
#include "platform/render/CopyShader.h"

#include "platform/render/ScreenDraw.h"

namespace platform {

void CopyShader::Render(const ShaderInput& in) const {
    ScreenDraw::Copy(in.renderer, in.source);
}

}  // namespace platform
