#pragma once
// "Hidden/CRT": a fixed cathode-ray look over the picture in the material's "_MainTex"
// (the pass's source when that is unset): an aperture grille of faintly red, green and
// blue columns, a dark gap under every second row and dim corners, multiplied in from one
// mask made on the processor once per screen size, then a little of the picture added back
// so the screen keeps its brightness. Both are one pass on the processor over the read-back
// picture (blend modes where it cannot be read back).

#include "platform/render/Shader.h"

namespace game {

class CrtShader final : public platform::Shader {
public:
    std::string_view Name() const override { return "Hidden/CRT"; }
    void Render(const platform::ShaderInput& in) const override;
};

}  // namespace game
