#pragma once
// How a sprite or a full-screen pass is drawn: a shader name, a blend mode and named
// properties. Materials are shared: renderers and passes hold them by shared pointer, and a
// change shows on every user (give an object its own copy to change it alone, or use the
// sprite renderer's property block).
//
// What the built-in sprite drawing reads: the blend mode and the colour "_Color", which
// multiplies the sprite's own colour. Every other property is there for the passes that
// find their shader by ShaderName() (screen filters, recolouring); the sprite drawing
// ignores the shader name.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/BlendMode.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace platform {

class Material {
public:
    // The colour property the sprite drawing multiplies in.
    static constexpr std::string_view kColor = "_Color";
    // The texture property a full-screen pass reads its source picture from.
    static constexpr std::string_view kMainTexture = "_MainTex";

    Material() = default;
    explicit Material(std::string shaderName, std::string name = {})
        : shaderName_(std::move(shaderName)), name_(std::move(name)) {}

    const std::string& ShaderName() const { return shaderName_; }
    void SetShaderName(std::string_view shader) { shaderName_.assign(shader); }
    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }

    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }

    // "_Color", white when never set.
    Color GetColor() const { return properties_.GetColor(kColor); }
    void SetColor(Color c) { properties_.SetColor(kColor, c); }

    void SetFloat(std::string_view name, float v) { properties_.SetFloat(name, v); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return properties_.GetFloat(name, fallback);
    }
    void SetColor(std::string_view name, Color c) { properties_.SetColor(name, c); }
    Color GetColor(std::string_view name, Color fallback = Color::White()) const {
        return properties_.GetColor(name, fallback);
    }
    void SetTexture(std::string_view name, TextureId t) { properties_.SetTexture(name, t); }
    TextureId GetTexture(std::string_view name) const { return properties_.GetTexture(name); }

    MaterialPropertyBlock& Properties() { return properties_; }
    const MaterialPropertyBlock& Properties() const { return properties_; }

private:
    std::string shaderName_;
    std::string name_;
    BlendMode blend_ = BlendMode::Alpha;
    MaterialPropertyBlock properties_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
