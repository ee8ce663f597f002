/*
 * Owns shaders in a map keyed by a copy of each one's name. Default builds one shared instance
 * with three shaders on its first call, and later calls reach the same one.
 */
#include "platform/render/ShaderLibrary.h"

#include "platform/log/Log.h"
#include "platform/render/ColorGradingShader.h"
#include "platform/render/CopyShader.h"
#include "platform/render/RetroTvShader.h"

namespace platform {

ShaderLibrary& ShaderLibrary::Default() {
    static ShaderLibrary library = [] {
        ShaderLibrary l;
        l.Register(std::make_unique<CopyShader>());
        l.Register(std::make_unique<ColorGradingShader>());
        l.Register(std::make_unique<RetroTvShader>());
        return l;
    }();
    return library;
}

bool ShaderLibrary::Register(std::unique_ptr<Shader> shader) {
    if (shader == nullptr || shader->Name().empty()) {
        Log::Error("Shaders: refused a shader without a name");
        return false;
    }
    auto it = shaders_.find(shader->Name());
    // std::move in the emplace below is only a cast, so Name() can still be read in the same call.
    if (it != shaders_.end())
        it->second = std::move(shader);
    else
        shaders_.emplace(std::string(shader->Name()), std::move(shader));
    return true;
}

std::unique_ptr<Shader> ShaderLibrary::Unregister(std::string_view name) {
    auto it = shaders_.find(name);
    if (it == shaders_.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the shader with its map entry.
    std::unique_ptr<Shader> shader = std::move(it->second);
    shaders_.erase(it);
    return shader;
}

// The map compares with std::less<>, so the view is matched against the stored strings without
// building a temporary one.
const Shader* ShaderLibrary::Find(std::string_view name) const {
    auto it = shaders_.find(name);
    return it != shaders_.end() ? it->second.get() : nullptr;
}

}  // namespace platform
