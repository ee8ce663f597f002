/*
 * Puts four screen passes on the camera's object, along with a component that holds pointers to
 * them and switches them as one. AddTo is the only place that fills those pointers, so a component
 * added any other way would have nothing to switch. The two textures made there belong to this
 * component: PostEffect is given their ids, and OnDestroy hands them back to the renderer. Keys
 * are read in OnUpdate, while a flash, once started, is run by the shared tween engine.
 */
#include "scene/showcase/ShowcaseFilters.h"

#include "effects/CRT.h"
#include "effects/CrtTextures.h"
#include "effects/EffectShaders.h"
#include "effects/PostEffect.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/ColorGradingPass.h"
#include "platform/render/Renderer.h"
#include "platform/render/RetroTvFilter.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/tween/TweenEngine.h"

namespace game::showcase {

ShowcaseFilters& ShowcaseFilters::AddTo(platform::GameObject& camera, platform::Renderer& renderer,
                                        bool on) {
    auto& library = platform::ShaderLibrary::Default();
    // Must come before the Find below, which looks up one of these shaders in the same library.
    EffectShaders::Register(library);
    auto& self = camera.AddComponent<ShowcaseFilters>();
    self.renderer_ = &renderer;
    self.phosphor_ = renderer.CreateTexture(CrtTextures::Phosphor(), "crt phosphor");
    self.moire_ = renderer.CreateTexture(CrtTextures::Moire(), "crt moire");

    // In drawing order: grading first, the tube last so its shape frames everything.
    self.grading_ = &camera.AddComponent<platform::ColorGradingPass>();
    platform::ColorGradingSettings grading;
    grading.saturation = 25.0f;
    self.grading_->Profile().SetColorGrading(grading);

    self.postEffect_ = &camera.AddComponent<PostEffect>();
    self.postEffect_->curShader = library.Find(EffectShaders::kPostEffect);
    self.postEffect_->ScreenScale = 0.3f;
    self.postEffect_->isLight = true;
    self.postEffect_->overallLight = 0.0f;
    self.postEffect_->centerLightScale = 0.3f;
    self.postEffect_->CRT_Tex = self.phosphor_;
    self.postEffect_->Moire_Tex = self.moire_;

    self.crt_ = &camera.AddComponent<CRT>();

    self.tv_ = &camera.AddComponent<platform::RetroTvFilter>();
    platform::RetroTvSettings tv;
    tv.noise = 0.12f;
    tv.staticAmount = 0.2f;
    tv.scanLines = 0.25f;
    tv.curvature = 0.35f;
    tv.vignette = 0.45f;
    self.tv_->SetSettings(tv);

    // Left until the end because SetOn uses all four pass pointers.
    self.SetOn(on);
    return self;
}

void ShowcaseFilters::SetOn(bool on) {
    on_ = on;
    grading_->SetEnabled(on);
    postEffect_->SetEnabled(on);
    crt_->SetEnabled(on);
    tv_->SetEnabled(on);
}

void ShowcaseFilters::FlashAberration() {
    auto& tweens = platform::TweenEngine::Main();
    platform::RetroTvFilter* tv = tv_;
    // A flash still running is dropped first, or its tweens and the new ones would both write the
    // same value.
    tweens.Cancel(tv);
    const auto set = [tv](float v) { tv->SetChromaticAberration(v); };
    const float peak = platform::RetroTvFilter::kHitFlashAberration;
    tweens.TweenFloat(tv, 0.0f, peak, 0.1f, set).SetEase(platform::Ease::Linear).SetRealTime();
    // The delay equals the length of the rise, so the fall takes over at the peak: half the peak
    // at 0.05 s, all of it at 0.1 s, half again at 0.15 s.
    tweens.TweenFloat(tv, peak, 0.0f, 0.1f, set)
        .SetEase(platform::Ease::Linear)
        .SetDelay(0.1f)
        .SetRealTime();
}

void ShowcaseFilters::OnUpdate() {
    const platform::InputDevice& input = platform::Input::Current();
    if (input.KeyPressedThisFrame(platform::Key::F2))
        SetOn(!on_);
    if (input.KeyPressedThisFrame(platform::Key::F3))
        FlashAberration();
}

void ShowcaseFilters::OnDestroy() {
    // The tweens hold a raw pointer to the filter, so they must not run on once it is gone.
    platform::TweenEngine::Main().Cancel(tv_);
    renderer_->ReleaseTexture(phosphor_);
    renderer_->ReleaseTexture(moire_);
}

}  // namespace game::showcase
