#pragma once
// "Hidden/CRT": a fixed cathode-ray look over the picture in the material's "_MainTex"
// (the pass's source when that is unset): an aperture grille of faintly red, green and
// blue columns, a dark gap under every second row and dim corners, multiplied in from one
// mask made on the processor once per screen size, then a little of the picture added back
// so the screen keeps its brightness. On the pixels both are one loop (Process, which
// works on the picture it is given and declines when "_MainTex" names another); elsewhere
// a multiplied and an additive copy.

#include "platform/render/Shader.h"

namespace game {

class CrtShader final : public platform::Shader {
public:
    std::string_view Name() const override { return "Hidden/CRT"; }
    void Render(const platform::ShaderInput& in) const override;
    bool ProcessesPixels() const override { return true; }
    bool Process(const platform::PixelInput& in) const override { return ProcessByRows(in); }
    bool PrepareRows(const platform::PixelInput& in) const override;
    void ProcessRows(const platform::PixelInput& in, int firstRow, int endRow) const override;
};

}  // namespace game
