/*
 * Hands the library ownership of one new instance of each screen shader, ready for lookup by name.
 */
#include "effects/EffectShaders.h"

#include <memory>

#include "effects/CrtShader.h"
#include "effects/PostEffectShader.h"

namespace game {

void EffectShaders::Register(platform::ShaderLibrary& library) {
    library.Register(std::make_unique<PostEffectShader>());
    library.Register(std::make_unique<CrtShader>());
}

}  // namespace game
