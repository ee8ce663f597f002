/*
 * Turns the component's public fields into shader properties for each image. OnUpdate limits the
 * fields and stores them back; FrameMaterial then passes them on as they stand. The material is
 * created on first use and dropped on disable or destroy, so it never has to be made in OnStart.
 */
#include "effects/PostEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/PostEffectShader.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {
namespace {
float Clamped(float v, float high) {
    // The finite test comes first because std::clamp would pass not-a-number through; infinity
    // also becomes 0 rather than the upper limit.
    return std::isfinite(v) ? std::clamp(v, 0.0f, high) : 0.0f;
}
}  // namespace

const platform::MaterialPtr& PostEffect::material() {
    // The material carries only the shader's name; FrameShader supplies the shader itself.
    if (curMaterial_ == nullptr && curShader != nullptr)
        curMaterial_ =
            std::make_shared<platform::Material>(std::string(curShader->Name()), "post effect");
    return curMaterial_;
}

void PostEffect::OnStart() {
    // Every device we run on draws screen passes; only the shader can be missing.
    if (curShader == nullptr || !curShader->IsSupported()) {
        platform::Log::Error("PostEffect on \"" + gameObject().Name() +
                             "\": its shader is missing or not supported; turned off");
        SetEnabled(false);
    }
}

void PostEffect::OnUpdate() {
    Clamp();
}

void PostEffect::Clamp() {
    ScreenScale = Clamped(ScreenScale, 2.0f);
    overallLight = Clamped(overallLight, 1.0f);
    centerLightScale = Clamped(centerLightScale, 1.0f);
}

void PostEffect::OnDisable() {
    curMaterial_.reset();
    FullScreenPass::OnDisable();
}

void PostEffect::OnDestroy() {
    curMaterial_.reset();
    FullScreenPass::OnDestroy();
}

const platform::Shader* PostEffect::FrameShader(const platform::Material& /*material*/) {
    // curShader is public and can change after OnStart, so support is asked again here.
    return curShader != nullptr && curShader->IsSupported() ? curShader : nullptr;
}

const platform::Material* PostEffect::FrameMaterial(platform::TextureId /*source*/) {
    if (curShader == nullptr)
        return nullptr;
    // Safe to dereference: with a shader set, material() creates one if needed.
    platform::Material& m = *material();
    m.SetFloat(PostEffectShader::kScale, ScreenScale);
    m.SetFloat(PostEffectShader::kIsLight, isLight ? 1.0f : 0.0f);
    m.SetFloat(PostEffectShader::kOverallLight, overallLight);
    m.SetFloat(PostEffectShader::kCenterLightScale, centerLightScale);
    m.SetTexture(PostEffectShader::kCrtTex, CRT_Tex);
    m.SetTexture(PostEffectShader::kMoireTex, Moire_Tex);
    return &m;
}

}  // namespace game
