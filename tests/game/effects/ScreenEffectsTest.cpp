// The game's two cathode-ray passes on a camera: their clamps, shader properties,
// material lifecycle and what happens without their shaders.

#include <gtest/gtest.h>

#include <memory>

#include "effects/CRT.h"
#include "effects/EffectShaders.h"
#include "effects/PostEffect.h"
#include "effects/PostEffectShader.h"
#include "platform/app/FrameDriver.h"
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageDiff.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/time/Clock.h"

namespace game {
namespace {

using platform::ShaderLibrary;

// Draws a camera's picture offscreen at 48 by 32 pixels. Each RunFrame reaches the render hook,
// which has the scene renderer draw the scene with the camera's passes; Picture then reads the
// finished image back for comparison.
class ScreenEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shader library is shared by all tests and one of them takes a shader out, so the set
        // is registered here and again in TearDown.
        EffectShaders::Register(ShaderLibrary::Default());
        renderer = platform::SdlRenderer::CreateOffscreen(assets, {48, 32});
        // Has to be an ASSERT: the next statement dereferences the renderer.
        ASSERT_NE(renderer, nullptr);
        sceneRenderer = std::make_unique<platform::SceneRenderer>(*renderer);
        driver.AddHook(platform::FramePhase::Render,
                       [this] { sceneRenderer->RenderFrame(*scene); });
        camera = &scene->CreateObject("camera");
        camera->SetTag("MainCamera");
        auto& c = camera->AddComponent<platform::Camera>();
        c.SetPixelSize(48, 32);
        c.SetBackgroundColor({0.3f, 0.5f, 0.7f, 1});
    }
    void TearDown() override {
        scene.reset();  // the passes' textures go while the renderer lives
        EffectShaders::Register(ShaderLibrary::Default());
    }
    platform::Image Picture() {
        platform::Image image;
        // A failed read marks the test as failed but still returns the image, so a comparison made
        // with it afterwards means nothing.
        EXPECT_TRUE(renderer->ReadPixels(sceneRenderer->LastImage(), image));
        return image;
    }
    PostEffect& AddPostEffect() {
        auto& e = camera->AddComponent<PostEffect>();
        // PostEffect takes its shader from this field, so it must be set before the first frame.
        // CRT has no such step in these tests.
        e.curShader = ShaderLibrary::Default().Find(EffectShaders::kPostEffect);
        return e;
    }

    platform::AssetLoader assets{platform::AssetLoader::FindRoot()};
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::unique_ptr<platform::SceneRenderer> sceneRenderer;
    // Created here and not in SetUp because the driver below is built from it. Held by pointer so
    // that TearDown can end it before the renderer.
    std::unique_ptr<platform::Scene> scene = std::make_unique<platform::Scene>();
    platform::FixedStepClock clock{1.0 / 60.0};
    platform::FrameDriver driver{*scene, clock};
    platform::GameObject* camera = nullptr;
};

TEST_F(ScreenEffectsTest, PostEffectClampsItsSettingsAndPassesThemToTheShader) {
    PostEffect& effect = AddPostEffect();
    // All three settings are out of range: 3 comes down to 2, -1 up to 0 and 1.5 down to 1. The
    // frame writes the clamped values back into the fields as well as into the material.
    effect.ScreenScale = 3.0f;
    effect.overallLight = -1.0f;
    effect.centerLightScale = 1.5f;
    effect.isLight = false;
    effect.CRT_Tex = 7;
    driver.RunFrame();
    EXPECT_EQ(effect.ScreenScale, 2.0f);
    EXPECT_EQ(effect.overallLight, 0.0f);
    EXPECT_EQ(effect.centerLightScale, 1.0f);
    const platform::MaterialPtr& m = effect.material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ShaderName(), EffectShaders::kPostEffect);
    // The second argument is what an unset property reads as. With -1, a value that was never
    // passed cannot be mistaken for an expected 0.
    EXPECT_EQ(m->GetFloat(PostEffectShader::kScale, -1), 2.0f);
    EXPECT_EQ(m->GetFloat(PostEffectShader::kIsLight, -1), 0.0f);
    EXPECT_EQ(m->GetFloat(PostEffectShader::kOverallLight, -1), 0.0f);
    EXPECT_EQ(m->GetFloat(PostEffectShader::kCenterLightScale, -1), 1.0f);
    EXPECT_EQ(m->GetTexture(PostEffectShader::kCrtTex), 7u);
    EXPECT_EQ(m->GetTexture(PostEffectShader::kMoireTex), platform::kNoTexture);

    effect.isLight = true;
    driver.RunFrame();
    EXPECT_EQ(m->GetFloat(PostEffectShader::kIsLight), 1.0f);
}

TEST_F(ScreenEffectsTest, DisablingPostEffectDestroysItsMaterialAndTheNextImageMakesANewOne) {
    PostEffect& effect = AddPostEffect();
    driver.RunFrame();
    // A weak pointer does not keep the material alive, so its expiry proves that the effect let go
    // of it and that nobody else held it.
    std::weak_ptr<platform::Material> first = effect.ExistingMaterial();
    ASSERT_FALSE(first.expired());
    // No frame follows before the check: disabling has to release the material at once.
    effect.SetEnabled(false);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(effect.ExistingMaterial(), nullptr);
    driver.RunFrame();
    EXPECT_EQ(effect.ExistingMaterial(), nullptr);  // no image while off
    effect.SetEnabled(true);
    driver.RunFrame();
    EXPECT_NE(effect.ExistingMaterial(), nullptr);
}

TEST_F(ScreenEffectsTest, WithoutTheirShadersBothPassesLogOnceTurnOffAndPassThePictureThrough) {
    driver.RunFrame();
    // Taken before any pass is added, as the picture that must come out unchanged.
    const platform::Image plain = Picture();
    auto crtShader = ShaderLibrary::Default().Unregister(EffectShaders::kCrt);
    ASSERT_NE(crtShader, nullptr);
    platform::LogCapture log;
    auto& crt = camera->AddComponent<CRT>();
    auto& post = camera->AddComponent<PostEffect>();  // curShader left missing
    // Three frames, so a pass that stayed on and complained at each image would be counted three
    // times instead of once.
    driver.RunFrames(3);
    EXPECT_FALSE(crt.IsEnabled());
    EXPECT_FALSE(post.IsEnabled());
    EXPECT_EQ(crt.material(), nullptr);
    EXPECT_EQ(log.CountContaining("Hidden/CRT"), 1u);
    EXPECT_EQ(log.CountContaining("PostEffect"), 1u);
    const platform::Image after = Picture();
    // Zero tolerance: not one pixel may differ.
    EXPECT_EQ(platform::ImageDiff::Compare(after, plain, 0).differingPixels, 0u);
}

TEST_F(ScreenEffectsTest, CrtBuildsItsMaterialOnceDrawsTheSourceAndLetsItGoWithItself) {
    driver.RunFrame();
    const platform::Image plain = Picture();
    auto& crt = camera->AddComponent<CRT>();
    driver.RunFrame();
    std::weak_ptr<platform::Material> material = crt.material();
    ASSERT_FALSE(material.expired());
    EXPECT_EQ(crt.material()->ShaderName(), "Hidden/CRT");
    EXPECT_NE(crt.material()->GetTexture(platform::Material::kMainTexture), platform::kNoTexture);
    // Guards against a pass that has a material but draws nothing visible.
    EXPECT_GT(platform::ImageDiff::Compare(Picture(), plain, 0).differingPixels, 0u);
    // Unlike PostEffect, CRT keeps its material while off. Had it been rebuilt, the weak pointer
    // would be empty and differ from the new one.
    crt.SetEnabled(false);
    crt.SetEnabled(true);
    driver.RunFrame();
    EXPECT_EQ(crt.material(), material.lock());  // built once
    // Removes the component alone, not the camera. The frame after it lets the destruction take
    // place before the material is checked.
    scene->Destroy(crt);
    driver.RunFrame();
    EXPECT_TRUE(material.expired());
}

}  // namespace
}  // namespace game
