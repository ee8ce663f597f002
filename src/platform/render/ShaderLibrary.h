#pragma once
// Shaders by name. The default library starts with the engine's own effects:
//   "Hidden/BlitCopy"     the picture unchanged
//   "Hidden/ColorGrading" saturation, contrast and brightness (ColorGradingShader.h)
//   "Hidden/RetroTV"      the retro television filter (RetroTvShader.h)
// and the game adds its own at start-up. Main thread only.
//
// Found shaders stay valid until they are unregistered or replaced under the same name;
// passes look theirs up by name every frame, so replacing a shader takes effect at once.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Shader.h"

namespace platform {

class ShaderLibrary {
public:
    static constexpr std::string_view kCopy = "Hidden/BlitCopy";
    static constexpr std::string_view kColorGrading = "Hidden/ColorGrading";
    static constexpr std::string_view kRetroTv = "Hidden/RetroTV";

    // The library the engine's passes use, with the built-in shaders in it.
    static ShaderLibrary& Default();

    // Adds a shader under its Name(), replacing one of the same name. A null shader or an
    // empty name is refused (logged, false).
    bool Register(std::unique_ptr<Shader> shader);
    // Takes a shader out and hands it back (null when there was none).
    std::unique_ptr<Shader> Unregister(std::string_view name);
    // Null when no shader has this name. Does not allocate.
    const Shader* Find(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders_;
};

}  // namespace platform
