// The screen filters on the off-screen software renderer: what they do to known pixels.

#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGradingPass.h"
#include "platform/render/ColorGradingShader.h"
#include "platform/render/FullScreenPass.h"
#include "platform/render/RetroTvShader.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/ShaderLibrary.h"

namespace platform {
namespace {

// Wide enough that a hit flash moves red and blue by two pixels.
constexpr ScreenSize kSize{400, 24};

class ScreenFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::CreateOffscreen(assets, kSize);
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests can use
        // the renderer and both targets without checking them again.
        ASSERT_NE(renderer, nullptr);
        source = renderer->CreateRenderTarget(kSize.width, kSize.height);
        destination = renderer->CreateRenderTarget(kSize.width, kSize.height);
        ASSERT_NE(source, kNoTexture);
        ASSERT_NE(destination, kNoTexture);
    }
    // Runs before the fixture's members are destroyed, so what the shaders hold is released while
    // the renderer still exists.
    void TearDown() override { resources.Release(); }

    // Black with a white bar at x 200..219 and three colour swatches at x 0..29.
    void DrawPicture() {
        renderer->SetTarget(source);
        renderer->Clear(Color::Black());
        const struct {
            float x, width;
            Color color;
        } boxes[] = {{0, 10, {0.8f, 0.2f, 0.1f, 1}},
                     {10, 10, {0.1f, 0.6f, 0.9f, 1}},
                     {20, 10, {0.5f, 0.5f, 0.5f, 1}},
                     {200, 20, Color::White()}};
        for (const auto& b : boxes) {
            QuadDraw q;
            q.rect = {b.x, 0, b.width, static_cast<float>(kSize.height)};
            q.color = b.color;
            renderer->DrawQuad(q);
        }
        // Kept as the reference: the filters write into the other target, so it holds for several
        // runs in one test.
        ASSERT_TRUE(renderer->ReadPixels(source, before));
    }
    // Runs one shader from source to destination and reads back the result. It returns a value, so
    // it uses EXPECT: GoogleTest's ASSERT needs a function returning void. Without the shader, the
    // cleared picture comes back.
    Image Run(std::string_view shaderName, const Material& material) {
        const Shader* shader = ShaderLibrary::Default().Find(shaderName);
        EXPECT_NE(shader, nullptr);
        renderer->SetTarget(destination);
        // Starts transparent, so a pixel the shader leaves unpainted shows alpha 0 where a test
        // asks for 255.
        renderer->Clear(Color::Clear());
        if (shader != nullptr)
            shader->Render({*renderer, material, source, destination, resources});
        Image out;
        EXPECT_TRUE(renderer->ReadPixels(destination, out));
        return out;
    }

    // Declared ahead of the renderer made from it: members are destroyed in reverse order, so it
    // outlives the renderer.
    AssetLoader assets{AssetLoader::FindRoot()};
    std::unique_ptr<SdlRenderer> renderer;
    ShaderResources resources;
    TextureId source = kNoTexture, destination = kNoTexture;
    Image before;
};

// Counts pixels that are not exactly equal. It walks the size of a, so b must be at least as
// large.
std::size_t Differing(const Image& a, const Image& b) {
    std::size_t n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return n;
}

TEST_F(ScreenFilterTest, SaturationGreysAtMinusHundredKeepsAtZeroAndSpreadsAtHundred) {
    DrawPicture();
    Material m{std::string(ShaderLibrary::kColorGrading)};
    m.SetFloat(ColorGradingShader::kSaturation, 0.0f);
    EXPECT_EQ(Differing(Run(ShaderLibrary::kColorGrading, m), before), 0u);

    m.SetFloat(ColorGradingShader::kSaturation, -100.0f);
    const Image grey = Run(ShaderLibrary::kColorGrading, m);
    // One column inside each of the three swatches and one inside the white bar.
    for (int x : {5, 15, 25, 210}) {
        const Rgba8 in = before.At(x, 5), out = grey.At(x, 5);
        EXPECT_EQ(out.r, out.g) << x;
        EXPECT_EQ(out.g, out.b) << x;
        // The weights add up to 256, so white stays white. For the first swatch, about (204, 51,
        // 26), the sum is 24112 and the grey 94; a difference of one is allowed for rounding.
        EXPECT_NEAR(out.r, (77 * in.r + 150 * in.g + 29 * in.b) / 256, 1) << x;  // lightness kept
        EXPECT_EQ(out.a, 255) << x;
    }

    m.SetFloat(ColorGradingShader::kSaturation, 100.0f);
    const Image vivid = Run(ShaderLibrary::kColorGrading, m);
    const Rgba8 in = before.At(5, 5), out = vivid.At(5, 5);  // reddish: further from grey
    EXPECT_GT(out.r, in.r);
    EXPECT_LT(out.b, in.b);
    EXPECT_EQ(vivid.At(25, 5), before.At(25, 5));  // grey has no colour to spread
}

TEST_F(ScreenFilterTest, AberrationZeroIsAnExactCopyAndAHitFlashGivesRedAndBlueFringes) {
    DrawPicture();
    Material m{std::string(ShaderLibrary::kRetroTv)};
    m.SetFloat(RetroTvShader::kAberration, 0.0f);
    EXPECT_EQ(Differing(Run(ShaderLibrary::kRetroTv, m), before), 0u);

    m.SetFloat(RetroTvShader::kAberration, 0.011f);
    const Image flash = Run(ShaderLibrary::kRetroTv, m);
    // Asserted first because the columns below follow from a shift of two: the bar covers 200 to
    // 219, its red moves to 198 to 217 and its blue to 202 to 221. At 210 the three channels still
    // overlap, so it stays white.
    ASSERT_EQ(RetroTvShader::AberrationPixels(0.011f, kSize.width), 2);
    // Left of the white bar only red has arrived, right of it only blue.
    EXPECT_EQ(flash.At(198, 5), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(flash.At(221, 5), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(flash.At(210, 5), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(flash.At(150, 5), (Rgba8{0, 0, 0, 255}));
    // The uncovered edge repeats the edge instead of losing the red channel there.
    EXPECT_EQ(flash.At(kSize.width - 1, 5).a, 255);
}

TEST_F(ScreenFilterTest, EveryRetroSettingChangesThePictureAndStaysOpaque) {
    DrawPicture();
    const std::string_view settings[] = {RetroTvShader::kNoise, RetroTvShader::kStatic,
                                         RetroTvShader::kScanLines, RetroTvShader::kCurvature,
                                         RetroTvShader::kVignette};
    for (std::string_view name : settings) {
        // A new material each round, so that one setting is tested at a time.
        Material m{std::string(ShaderLibrary::kRetroTv)};
        m.SetFloat(name, 1.0f);
        m.SetFloat(RetroTvShader::kTime, 1.25f);
        const Image out = Run(ShaderLibrary::kRetroTv, m);
        EXPECT_GT(Differing(out, before), 0u) << name;
        EXPECT_EQ(out.At(0, 0).a, 255) << name;
        EXPECT_EQ(out.At(kSize.width - 1, kSize.height - 1).a, 255) << name;
    }
}

// The static on the picture's pixels: every colour channel of a pixel gains the same
// amount, stopping at white, and alpha keeps whatever it was.
TEST_F(ScreenFilterTest, TheStaticBrightensTheColourChannelsAlikeAndLeavesAlpha) {
    // Varied values in the four channels, alpha included, give a changed alpha or an uneven gain
    // somewhere to show.
    Image picture(kSize.width, kSize.height);
    for (int y = 0; y < kSize.height; ++y)
        for (int x = 0; x < kSize.width; ++x)
            picture.Set(
                x, y,
                {static_cast<std::uint8_t>(x * 7 % 256), static_cast<std::uint8_t>(y * 9),
                 static_cast<std::uint8_t>((x + y) * 3 % 256), static_cast<std::uint8_t>(x % 256)});
    // Process changes the picture in place, so the original is copied first.
    const Image was = picture;
    Material m{std::string(ShaderLibrary::kRetroTv)};
    m.SetFloat(RetroTvShader::kStatic, 1.0f);
    m.SetFloat(RetroTvShader::kTime, 1.25f);
    const Shader* shader = ShaderLibrary::Default().Find(ShaderLibrary::kRetroTv);
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(shader->Process({*renderer, m, picture, resources}));
    std::size_t brightened = 0;
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            const Rgba8 a = was.At(x, y), b = picture.At(x, y);
            ASSERT_EQ(b.a, a.a) << x << ", " << y;
            // Unknown until a channel that stopped short of white sets it; the pixel's other such
            // channels must then match.
            int gain = -1;
            for (const auto& [from, to] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}}) {
                ASSERT_GE(to, from) << x << ", " << y;
                // A channel going from 250 to 255 may have been given 5 or 50, so it says nothing
                // about the gain.
                if (to == 255)
                    continue;  // saturated: any gain up to it
                if (gain < 0)
                    gain = to - from;
                ASSERT_EQ(to - from, gain) << x << ", " << y;
            }
            brightened += gain > 0 ? 1 : 0;
        }
    }
    // Without this an untouched picture would pass, since a gain of 0 satisfies the checks above.
    EXPECT_GT(brightened, 0u);
}

// The scene's main camera, drawing a picture of the test's size in one colour.
GameObject& MainCamera(Scene& scene, Color background) {
    // Returns the object and not the camera, so that tests can add passes to it as further
    // components.
    GameObject& o = scene.CreateObject("camera");
    o.SetTag("MainCamera");
    auto& camera = o.AddComponent<Camera>();
    camera.SetPixelSize(kSize.width, kSize.height);
    camera.SetBackgroundColor(background);
    return o;
}

// A pass on a material whose shader nobody registered.
struct UnknownShaderPass : FullScreenPass {
    // The test below looks for this name in the log, so the two must match.
    void OnCreate() override { SetPassMaterial(std::make_shared<Material>("Custom/Nowhere")); }
};

TEST_F(ScreenFilterTest, AnUnknownShaderIsLoggedOnceAndThePictureGoesThroughUnchanged) {
    Scene scene;
    GameObject& o = MainCamera(scene, {0.2f, 0.4f, 0.6f, 1});
    SceneRenderer sceneRenderer(*renderer);
    // Rendered before the pass exists, to have a picture to compare with.
    sceneRenderer.RenderFrame(scene);
    Image plain;
    ASSERT_TRUE(renderer->ReadPixels(sceneRenderer.LastImage(), plain));

    LogCapture log;
    o.AddComponent<UnknownShaderPass>();
    Image filtered;
    // Three frames meet the missing shader three times, yet one log line is expected. The pass
    // still counts as run and hands the picture on.
    for (int frame = 0; frame < 3; ++frame)
        sceneRenderer.RenderFrame(scene);
    EXPECT_EQ(sceneRenderer.LastFrame().passes, 1u);
    ASSERT_TRUE(renderer->ReadPixels(sceneRenderer.LastImage(), filtered));
    EXPECT_EQ(Differing(filtered, plain), 0u);
    EXPECT_EQ(log.CountContaining("Custom/Nowhere"), 1u);
}

// A pass that can only draw: the picture copied with a red box over its left half.
struct RedBoxPass : Component, ImagePass {
    Camera* camera = nullptr;
    void OnEnable() override {
        // The camera must already be on the same object when this component is enabled. The
        // pointer is kept so that OnDisable takes the pass off that same camera.
        camera = gameObject().GetComponent<Camera>();
        camera->AddImagePass(*this);
    }
    void OnDisable() override { camera->RemoveImagePass(*this); }
    void RenderImage(Renderer& r, TextureId source, TextureId) override {
        // Copied first because the box covers just the left half of the destination.
        CopyImage(r, source);
        QuadDraw q;
        q.rect = {0, 0, kSize.width / 2.0f, static_cast<float>(kSize.height)};
        q.color = {1, 0, 0, 1};
        r.DrawQuad(q);
    }
};

TEST_F(ScreenFilterTest, PassesOnPixelsShareOneReadBackUntilAPassThatDrawsComesBetween) {
    Scene scene;
    GameObject& o = MainCamera(scene, Color::White());
    // Colour grading passes follow their own profiles: black first, grey last.
    auto grading = [&](float saturation, float brightness) {
        ColorGradingSettings s;
        s.enabled = true;
        s.saturation = saturation;
        s.brightness = brightness;
        o.AddComponent<ColorGradingPass>().Profile().SetColorGrading(s);
    };
    SceneRenderer sceneRenderer(*renderer);
    // Sharing pixels between passes is expected of a device that reads back cheaply, so this is
    // settled before counting.
    ASSERT_TRUE(renderer->CheapReadBack());
    // Brightness -100 turns the white background black, which the check at the right edge relies
    // on.
    grading(0, -100);
    grading(-30, 0);
    sceneRenderer.RenderFrame(scene);
    EXPECT_EQ(sceneRenderer.LastFrame().passes, 2u);
    // The second pass goes on with the pixels the first one left in memory.
    EXPECT_EQ(sceneRenderer.LastFrame().readBacks, 1u);

    o.AddComponent<RedBoxPass>();
    grading(-100, 0);
    sceneRenderer.RenderFrame(scene);
    EXPECT_EQ(sceneRenderer.LastFrame().passes, 4u);
    // One before the first pass and one after the box, whose drawing leaves the pixels in memory
    // out of date.
    EXPECT_EQ(sceneRenderer.LastFrame().readBacks, 2u);
    Image out;
    ASSERT_TRUE(renderer->ReadPixels(sceneRenderer.LastImage(), out));
    // The first two passes were written back before the box was drawn, and the last pass
    // worked on the picture with the box: red went grey, the rest stayed black.
    EXPECT_EQ(out.At(kSize.width - 1, 5), (Rgba8{0, 0, 0, 255}));
    // Pure red by the grey weights: 77 x 255 / 256 = 76.7, cut to 76.
    EXPECT_EQ(out.At(0, 5), (Rgba8{76, 76, 76, 255}));
}

TEST_F(ScreenFilterTest, WrittenPixelsReadBackAsTheyWereAndOnlyTargetsOfTheirSizeTakeThem) {
    Image picture(kSize.width, kSize.height, {10, 20, 30, 255});
    // One pixel unlike the rest, at different x and y, so that swapped axes or a flipped picture
    // would show.
    picture.Set(3, 1, {200, 100, 50, 255});
    ASSERT_TRUE(renderer->WritePixels(source, picture));
    Image out;
    ASSERT_TRUE(renderer->ReadPixels(source, out));
    EXPECT_EQ(out.At(3, 1), (Rgba8{200, 100, 50, 255}));
    EXPECT_EQ(out.At(0, 0), (Rgba8{10, 20, 30, 255}));

    LogCapture log;
    EXPECT_FALSE(renderer->WritePixels(source, Image(3, 3)));
    // Has the right size, so what gets it refused is being an ordinary texture and not a render
    // target.
    const TextureId plain = renderer->CreateTexture(picture, "plain");
    EXPECT_FALSE(renderer->WritePixels(plain, picture));
    EXPECT_EQ(log.CountContaining("cannot write pixels"), 2u);
}

}  // namespace
}  // namespace platform
