#pragma once
// Named values for the passes that draw with a material: floats, colours and textures.
// A name may hold one value of each kind at once ("_Color" the colour and "_Color" the
// float are different properties). Setting an existing property never allocates, so code
// may write properties every frame.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/TextureId.h"

namespace platform {

enum class MaterialPropertyType { Float, Color, Texture };

struct MaterialProperty {
    std::string name;
    MaterialPropertyType type = MaterialPropertyType::Float;
    float floatValue = 0.0f;
    Color colorValue;
    TextureId textureValue = kNoTexture;
};

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, TextureId value);

    // The value, or nothing when the property was never set.
    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<Color> FindColor(std::string_view name) const;
    std::optional<TextureId> FindTexture(std::string_view name) const;

    // The value, or the fallback when the property was never set.
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return FindFloat(name).value_or(fallback);
    }
    Color GetColor(std::string_view name, Color fallback = Color::White()) const {
        return FindColor(name).value_or(fallback);
    }
    TextureId GetTexture(std::string_view name) const {
        return FindTexture(name).value_or(kNoTexture);
    }

    // Removes one property; unknown names are ignored.
    void Remove(std::string_view name, MaterialPropertyType type);
    void Clear() { properties_.clear(); }
    bool Empty() const { return properties_.empty(); }
    // Every property, in the order they were first set.
    std::span<const MaterialProperty> Properties() const { return properties_; }

private:
    MaterialProperty* Find(std::string_view name, MaterialPropertyType type);
    const MaterialProperty* Find(std::string_view name, MaterialPropertyType type) const;
    MaterialProperty& FindOrAdd(std::string_view name, MaterialPropertyType type);

    // Few properties per material: a flat list beats a map.
    std::vector<MaterialProperty> properties_;
};

}  // namespace platform
