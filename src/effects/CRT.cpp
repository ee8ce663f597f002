/*
 * OnStart and each FrameMaterial call share Build, whose flag limits the shader lookup, and so the
 * error, to one attempt; later calls only report whether a material exists.
 */
#include "effects/CRT.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/ShaderLibrary.h"

namespace game {

bool CRT::Build() {
    if (built_)
        return PassMaterial() != nullptr;
    // Set before the lookup, so a failed build is not repeated on the next image.
    built_ = true;
    if (platform::ShaderLibrary::Default().Find(kShaderName) == nullptr) {
        platform::Log::Error("CRT on \"" + gameObject().Name() + "\": no shader named \"" +
                             std::string(kShaderName) + "\"; turned off");
        SetEnabled(false);
        return false;
    }
    SetPassMaterial(std::make_shared<platform::Material>(std::string(kShaderName), "CRT"));
    return true;
}

void CRT::OnDestroy() {
    SetPassMaterial(nullptr);
    FullScreenPass::OnDestroy();
}

const platform::Material* CRT::FrameMaterial(platform::TextureId source) {
    // Null here means there is nothing to draw with.
    if (!Build())
        return nullptr;
    platform::Material& m = *PassMaterial();
    m.SetTexture(platform::Material::kMainTexture, source);
    return &m;
}

}  // namespace game
