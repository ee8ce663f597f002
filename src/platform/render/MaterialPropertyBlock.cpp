/*
 * Keeps named values in a flat vector, searched from the front by name and type together. The
 * setters go through FindOrAdd, which looks before it appends, so a name and type pair occurs at
 * most once. The Find getters hand out copies in an optional.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include <algorithm>

namespace platform {

// The pointer leads into the vector, so adding or removing a property may invalidate it.
MaterialProperty* MaterialPropertyBlock::Find(std::string_view name, MaterialPropertyType type) {
    for (auto& p : properties_) {
        if (p.type == type && p.name == name)
            return &p;
    }
    return nullptr;
}

const MaterialProperty* MaterialPropertyBlock::Find(std::string_view name,
                                                    MaterialPropertyType type) const {
    // Shares the search above; the cast is harmless because the search writes nothing and the
    // result is const again.
    return const_cast<MaterialPropertyBlock*>(this)->Find(name, type);
}

MaterialProperty& MaterialPropertyBlock::FindOrAdd(std::string_view name,
                                                   MaterialPropertyType type) {
    if (MaterialProperty* p = Find(name, type))
        return *p;
    // Growing the vector may move the entries, so the setters use the returned reference at once
    // and don't keep it.
    MaterialProperty& added = properties_.emplace_back();
    added.name.assign(name);
    added.type = type;
    return added;
}

// Writes just the field that matches the type; the entry's other value fields keep their defaults.
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    FindOrAdd(name, MaterialPropertyType::Float).floatValue = value;
}
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    FindOrAdd(name, MaterialPropertyType::Color).colorValue = value;
}
void MaterialPropertyBlock::SetTexture(std::string_view name, TextureId value) {
    FindOrAdd(name, MaterialPropertyType::Texture).textureValue = value;
}

// A stored 0.0 still comes back as a value, which tells it apart from a property that was never
// set. A colour under the same name is not found here.
std::optional<float> MaterialPropertyBlock::FindFloat(std::string_view name) const {
    const MaterialProperty* p = Find(name, MaterialPropertyType::Float);
    return p ? std::optional<float>(p->floatValue) : std::nullopt;
}
std::optional<Color> MaterialPropertyBlock::FindColor(std::string_view name) const {
    const MaterialProperty* p = Find(name, MaterialPropertyType::Color);
    return p ? std::optional<Color>(p->colorValue) : std::nullopt;
}
std::optional<TextureId> MaterialPropertyBlock::FindTexture(std::string_view name) const {
    const MaterialProperty* p = Find(name, MaterialPropertyType::Texture);
    return p ? std::optional<TextureId>(p->textureValue) : std::nullopt;
}

void MaterialPropertyBlock::Remove(std::string_view name, MaterialPropertyType type) {
    // The remaining entries keep their order.
    std::erase_if(properties_,
                  [&](const MaterialProperty& p) { return p.type == type && p.name == name; });
}

}  // namespace platform
