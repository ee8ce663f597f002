#pragma once
// The game's own screen shaders, added to a shader library at start-up:
//   "Custom/PostEffect"  the cathode-ray look PostEffect draws with (PostEffectShader.h)
//   "Hidden/CRT"         the fixed cathode-ray pass CRT finds by name (CrtShader.h)

#include <string_view>

#include "platform/render/ShaderLibrary.h"

namespace game {

class EffectShaders {
public:
    static constexpr std::string_view kPostEffect = "Custom/PostEffect";
    static constexpr std::string_view kCrt = "Hidden/CRT";

    // Registers both (again: replaces them).
    static void Register(platform::ShaderLibrary& library);
};

}  // namespace game
