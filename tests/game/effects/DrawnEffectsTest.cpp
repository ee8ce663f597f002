// Every screen effect has two ways: on the picture's pixels (where the renderer reads back
// cheaply) and drawn with blend modes (on a GPU). Both must give about the same picture; the
// drawn way is forced here by a renderer that says its read-back is dear.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/CrtTextures.h"
#include "effects/EffectShaders.h"
#include "effects/PostEffectShader.h"
#include "platform/assets/AssetLoader.h"
#include "platform/render/ColorGradingShader.h"
#include "platform/render/ImageDiff.h"
#include "platform/render/RetroTvShader.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/ShaderLibrary.h"

namespace game {
namespace {

using namespace platform;

// Runs each effect twice over the same small source picture and compares the results. The fixture
// owns one software renderer and a wrapper around it that forwards the drawing calls but can deny
// a cheap read-back, which is what makes a shader choose blend modes over pixels. Run() renders a
// material from source to destination through either one and reads the result back. The tests
// cover the two ways against each other, a pass that switches between them, and pointwise effects
// processed in bands of rows. The picture is 120 by 90, and the band limits in the last test rely
// on those 90 rows.
constexpr ScreenSize kSize{120, 90};

// The software renderer, claiming a dear read-back so that effects draw (unless `cheap`).
class DrawingRenderer final : public Renderer {
public:
    explicit DrawingRenderer(Renderer& inner) : r_(inner) {}
    std::string_view Name() const override { return "drawing"; }
    ScreenSize LogicalSize() const override { return r_.LogicalSize(); }
    // Ids come from the inner renderer, so a texture or target made through either one can be used
    // with both.
    TextureId CreateTexture(const Image& i, std::string_view n) override {
        return r_.CreateTexture(i, n);
    }
    bool UpdateTexture(TextureId t, const Image& i) override { return r_.UpdateTexture(t, i); }
    TextureId CreateRenderTarget(int w, int h) override { return r_.CreateRenderTarget(w, h); }
    void ReleaseTexture(TextureId t) override { r_.ReleaseTexture(t); }
    TextureSize QueryTexture(TextureId t) const override { return r_.QueryTexture(t); }
    void SetTarget(TextureId t) override { r_.SetTarget(t); }
    void Clear(Color c) override { r_.Clear(c); }
    void SetClipRect(const Rect* c) override { r_.SetClipRect(c); }
    void DrawQuad(const QuadDraw& q) override { r_.DrawQuad(q); }
    void DrawText(const TextDraw& t) override { r_.DrawText(t); }
    void DrawGeometry(TextureId t, std::span<const Vertex> v, std::span<const int> i,
                      BlendMode b) override {
        r_.DrawGeometry(t, v, i, b);
    }
    Vec2 MeasureText(std::string_view f, int s, std::string_view t, int w) override {
        return r_.MeasureText(f, s, t, w);
    }
    void Present(TextureId i) override { r_.Present(i); }
    bool ReadPixels(TextureId t, Image& o) override { return r_.ReadPixels(t, o); }
    bool WritePixels(TextureId t, const Image& i) override { return r_.WritePixels(t, i); }
    // Apart from the name, this is the one answer that is not passed on. ReadPixels still works,
    // so a shader is steered to the drawn way only by asking here first.
    bool CheapReadBack() const override { return cheap; }
    bool cheap = false;  // true: effects work on pixels after all
    bool SetVSync(bool on) override { return r_.SetVSync(on); }

private:
    // Not owned: the inner renderer must outlive this wrapper.
    Renderer& r_;
};

class DrawnEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Run() looks a shader up by its material's name.
        EffectShaders::Register(ShaderLibrary::Default());
        software = SdlRenderer::CreateOffscreen(assets, kSize);
        ASSERT_NE(software, nullptr);
        // The comparison depends on this: if the software renderer also chose the drawn way, both
        // runs would take the same path and agree without proving anything.
        ASSERT_TRUE(software->CheapReadBack());
        drawing = std::make_unique<DrawingRenderer>(*software);
        source = software->CreateRenderTarget(kSize.width, kSize.height);
        destination = software->CreateRenderTarget(kSize.width, kSize.height);
        phosphor = software->CreateTexture(CrtTextures::Phosphor(), "phosphor");
        moire = software->CreateTexture(CrtTextures::Moire(), "moire");
        // Bands of colour and a white bar, so shading, fringes and glow all show.
        software->SetTarget(source);
        software->Clear({0.2f, 0.3f, 0.5f, 1});
        const Color colours[] = {{0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.7f, 0.3f, 1}, Color::White()};
        for (int i = 0; i < 3; ++i) {
            QuadDraw q;
            // Full-height bars 16 wide at x = 20, 50 and 80, so the last ends at 96 and background
            // shows between and beside them.
            q.rect = {20.0f + 30.0f * i, 0, 16, static_cast<float>(kSize.height)};
            q.color = colours[i];
            software->DrawQuad(q);
        }
    }
    // Each case with resources of its own, as each pass has.
    Image Run(Renderer& r, const Material& m) {
        ShaderResources resources;
        Image out = Run(r, m, resources);
        resources.Release();
        return out;
    }
    // Takes the caller's resources, so that a test can carry what a shader keeps there from one
    // frame to the next.
    Image Run(Renderer& r, const Material& m, ShaderResources& resources) {
        const Shader* shader = ShaderLibrary::Default().Find(m.ShaderName());
        // Only records the failure, because an ASSERT cannot return from a function that yields an
        // Image. The null check below keeps the run from crashing.
        EXPECT_NE(shader, nullptr);
        r.SetTarget(destination);
        // The destination is shared by all runs. Without the clear, a pass that drew nothing would
        // show the previous run's picture and could pass.
        r.Clear(Color::Clear());
        if (shader != nullptr)
            shader->Render({r, m, source, destination, resources});
        Image out;
        EXPECT_TRUE(software->ReadPixels(destination, out));
        return out;
    }

    AssetLoader assets{AssetLoader::FindRoot()};
    // Declared before the wrapper that refers to it and after the assets it was created with,
    // since members are destroyed in reverse order.
    std::unique_ptr<SdlRenderer> software;
    std::unique_ptr<DrawingRenderer> drawing;
    TextureId source = kNoTexture, destination = kNoTexture;
    TextureId phosphor = kNoTexture, moire = kNoTexture;
};

TEST_F(DrawnEffectsTest, TheDrawnWayLooksLikeThePixelWay) {
    struct Case {
        const char* what;
        std::string shader;
        std::vector<std::pair<std::string_view, float>> floats;
        bool patterns;  // PostEffect's phosphor and moire textures
        double share;   // of pixels allowed to differ by more than the tolerance
    };
    const Case cases[] = {
        {"aberration",
         std::string(ShaderLibrary::kRetroTv),
         {{RetroTvShader::kAberration, 0.05f}},
         false,
         0.0},
        {"scan lines and vignette",
         std::string(ShaderLibrary::kRetroTv),
         {{RetroTvShader::kScanLines, 0.8f}, {RetroTvShader::kVignette, 1.0f}},
         false,
         0.0},
        {"tube",
         std::string(ShaderLibrary::kRetroTv),
         {{RetroTvShader::kCurvature, 1.0f}},
         false,
         0.05},  // the drawn tube is a triangle grid: edges differ by a pixel
        {"crt", std::string(EffectShaders::kCrt), {}, false, 0.0},
        {"post effect",
         std::string(EffectShaders::kPostEffect),
         {{PostEffectShader::kScale, 1.0f},
          {PostEffectShader::kIsLight, 1.0f},
          {PostEffectShader::kOverallLight, 0.3f},
          {PostEffectShader::kCenterLightScale, 0.6f}},
         true,
         0.0},
    };
    for (const Case& c : cases) {
        Material m{c.shader};
        for (const auto& [name, value] : c.floats)
            m.SetFloat(name, value);
        if (c.patterns) {
            m.SetTexture(PostEffectShader::kCrtTex, phosphor);
            m.SetTexture(PostEffectShader::kMoireTex, moire);
        }
        const Image pixels = Run(*software, m);
        const Image drawn = Run(*drawing, m);
        Image plain;
        ASSERT_TRUE(software->ReadPixels(source, plain));
        // Guards against an empty success: two ways that both left the source untouched would
        // agree perfectly.
        EXPECT_GT(ImageDiff::Compare(pixels, plain, 8).differingPixels, 0u) << c.what;
        const ImageDiffResult diff = ImageDiff::Compare(drawn, pixels, 8);
        // Most cases allow no pixel beyond the tolerance of 8. The tube's share of 0.05 allows up
        // to 540 of the 10800 pixels.
        EXPECT_LE(diff.DifferingShare(), c.share) << c.what << ": " << diff.Describe();
    }
}

TEST_F(DrawnEffectsTest, APassThatChangesWaysDrawsItsCurrentSettings) {
    // One pass's resources, drawn, then on pixels with other settings, then drawn again with
    // those (a device whose read-back comes and goes): each frame shows its own settings.
    ShaderResources resources;
    Material m{std::string(ShaderLibrary::kRetroTv)};
    // The last two frames have the same settings but take different ways. If the third drew with
    // what the first one prepared for 0.9 and 1.0, instead of noticing the change made during the
    // pixel frame, it would show the wrong lines and shading.
    const struct {
        bool cheap;
        float scanLines, vignette;
    } frames[] = {{false, 0.9f, 1.0f}, {true, 0.2f, 0.3f}, {false, 0.2f, 0.3f}};
    for (const auto& f : frames) {
        m.SetFloat(RetroTvShader::kScanLines, f.scanLines);
        m.SetFloat(RetroTvShader::kVignette, f.vignette);
        drawing->cheap = f.cheap;
        const Image shown = Run(*drawing, m, resources);
        // The reference takes the pixel way with resources of its own, so nothing kept from
        // earlier frames can affect it.
        const Image fresh = Run(*software, m);
        const ImageDiffResult diff = ImageDiff::Compare(shown, fresh, 8);
        EXPECT_EQ(diff.differingPixels, 0u) << f.scanLines << ": " << diff.Describe();
    }
    resources.Release();
}

TEST_F(DrawnEffectsTest, PointwiseEffectsGiveTheSamePixelsBandByBand) {
    // The scene renderer walks a run of pointwise passes band by band: any split of the rows
    // (bands out of range clipped, an empty one included) must give the whole-picture pixels.
    struct Case {
        const char* what;
        std::string shader;
        std::vector<std::pair<std::string_view, float>> floats;
        bool patterns;
    };
    const Case cases[] = {
        {"grading",
         std::string(ShaderLibrary::kColorGrading),
         {{ColorGradingShader::kSaturation, 25.0f},
          {ColorGradingShader::kContrast, -30.0f},
          {ColorGradingShader::kBrightness, 12.0f}},
         false},
        {"crt", std::string(EffectShaders::kCrt), {}, false},
        {"post effect",
         std::string(EffectShaders::kPostEffect),
         {{PostEffectShader::kScale, 1.0f},
          {PostEffectShader::kIsLight, 1.0f},
          {PostEffectShader::kOverallLight, 0.3f},
          {PostEffectShader::kCenterLightScale, 0.6f}},
         true},
    };
    // Ranges include the first row and exclude the end. After clipping, -5 to 1 is row 0 alone, 1
    // to 1 is empty and 90 to 200 lies wholly below the picture. Rows 0 to 89 are thus each
    // covered exactly once, which matters because the rows are changed in place and a second visit
    // would apply the effect twice.
    const std::pair<int, int> bands[] = {{-5, 1}, {1, 1}, {1, 8}, {8, 37}, {37, 90}, {90, 200}};
    for (const Case& c : cases) {
        Material m{c.shader};
        for (const auto& [name, value] : c.floats)
            m.SetFloat(name, value);
        if (c.patterns) {
            m.SetTexture(PostEffectShader::kCrtTex, phosphor);
            m.SetTexture(PostEffectShader::kMoireTex, moire);
        }
        const Shader* shader = ShaderLibrary::Default().Find(m.ShaderName());
        ASSERT_NE(shader, nullptr) << c.what;
        Image plain, whole, banded;
        ASSERT_TRUE(software->ReadPixels(source, plain));
        whole = plain;
        banded = plain;
        // Kept apart, so the banded run cannot lean on something the whole-picture run has
        // prepared.
        ShaderResources wholeResources, bandResources;
        ASSERT_TRUE(shader->Process({*software, m, whole, wholeResources, source})) << c.what;
        const PixelInput in{*software, m, banded, bandResources, source};
        // Called once before the first band, with the same input that every band then uses.
        ASSERT_TRUE(shader->PrepareRows(in)) << c.what;
        for (const auto& [first, end] : bands)
            shader->ProcessRows(in, first, end);
        EXPECT_GT(ImageDiff::Compare(whole, plain, 8).differingPixels, 0u) << c.what;
        // The tolerance is 0 here, unlike in the tests above: splitting the rows must not change a
        // single value, or seams could show between bands.
        const ImageDiffResult diff = ImageDiff::Compare(banded, whole, 0);
        EXPECT_EQ(diff.differingPixels, 0u) << c.what << ": " << diff.Describe();
        wholeResources.Release();
        bandResources.Release();
    }
}

}  // namespace
}  // namespace game
