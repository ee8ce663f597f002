#pragma once
// "Hidden/BlitCopy": the picture unchanged, one plain copy.

#include "platform/render/Shader.h"

namespace platform {

class CopyShader final : public Shader {
public:
    std::string_view Name() const override { return "Hidden/BlitCopy"; }
    void Render(const ShaderInput& in) const override;
};

}  // namespace platform
