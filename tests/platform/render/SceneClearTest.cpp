// The scene renderer clears only what opaque floors leave uncovered (and fills it with a
// little to spare): on the real software renderer, a picture drawn over the last one must
// be the picture a fresh renderer draws, with no pixel of the old frame left.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

// Not a multiple of 16 pixels wide, so the widened fills meet the right edge.
constexpr ScreenSize kSize{270, 480};
constexpr Rgba8 kFloor{200, 120, 40, 255};
constexpr Rgba8 kRug{30, 160, 90, 255};

class SceneClearTest : public ::testing::Test {
protected:
    // The camera over a floor narrower than the view (strips of background beside it) and
    // a rug on it, both opaque; `x` moves both, in world units.
    Image Draw(SdlRenderer& renderer, SceneRenderer& sceneRenderer, Scene& scene, float x) {
        floor->transform().SetPosition({x, 0.1f * x, 0});
        rug->transform().SetPosition({x * 0.5f - 1.3f, 1.7f, 0});
        sceneRenderer.RenderFrame(scene);
        Image out;
        EXPECT_TRUE(renderer.ReadPixels(sceneRenderer.LastImage(), out));
        return out;
    }

    void Build(Scene& scene, SdlRenderer& renderer) {
        GameObject& o = scene.CreateObject("camera");
        o.SetTag("MainCamera");
        auto& camera = o.AddComponent<Camera>();
        camera.SetPixelSize(kSize.width, kSize.height);
        camera.SetBackgroundColor({0.1f, 0.2f, 0.7f, 1});
        floor = &Piece(scene, renderer, kFloor, 110, 4.0f, 0);
        rug = &Piece(scene, renderer, kRug, 100, 1.7f, 1);
    }

    GameObject& Piece(Scene& scene, SdlRenderer& renderer, Rgba8 colour, int pixels, float scale,
                      int order) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = renderer.CreateTexture(Image(pixels, pixels, colour), "piece");
        sprite->rect = {0, 0, pixels, pixels};
        sprite->pivot = {0.5f, 0.5f};
        GameObject& o = scene.CreateObject("piece");
        o.transform().SetLocalScale({scale, scale, 1});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetSortingOrder(order);
        return o;
    }

    AssetLoader assets{AssetLoader::FindRoot()};
    GameObject* floor = nullptr;
    GameObject* rug = nullptr;
};

TEST_F(SceneClearTest, AFrameOverTheLastIsTheFrameAFreshRendererDraws) {
    // Far to one side, then back and to the other: the floor's old place must go.
    const float places[] = {-2.6f, 0.0f, 2.9f, -0.37f, 1.13f};
    std::vector<Image> wanted;
    for (float x : places) {
        auto renderer = SdlRenderer::CreateOffscreen(assets, kSize);
        ASSERT_NE(renderer, nullptr);
        Scene scene;  // one scene at a time: the main camera is the first one enabled
        Build(scene, *renderer);
        SceneRenderer fresh(*renderer);
        wanted.push_back(Draw(*renderer, fresh, scene, x));
    }
    auto renderer = SdlRenderer::CreateOffscreen(assets, kSize);
    ASSERT_NE(renderer, nullptr);
    Scene scene;
    Build(scene, *renderer);
    SceneRenderer sceneRenderer(*renderer);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const float x = places[i];
        Draw(*renderer, sceneRenderer, scene, -x);
        const Image again = Draw(*renderer, sceneRenderer, scene, x);
        EXPECT_GT(sceneRenderer.LastFrame().backgroundFills, 0u) << "the floor leaves strips";
        const Image& want = wanted[i];
        ASSERT_EQ(again.Width(), want.Width());
        std::size_t differing = 0, floorPixels = 0, rugPixels = 0, background = 0;
        const Rgba8 blue = Rgba8::From(Color{0.1f, 0.2f, 0.7f, 1});
        for (int py = 0; py < want.Height(); ++py) {
            for (int px = 0; px < want.Width(); ++px) {
                const Rgba8 w = want.At(px, py);
                differing += again.At(px, py) == w ? 0 : 1;
                floorPixels += w == kFloor ? 1 : 0;
                rugPixels += w == kRug ? 1 : 0;
                background += w == blue ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0u) << "at x " << x;
        // The picture has all three, or the comparison proves little.
        EXPECT_GT(floorPixels, 1000u) << "at x " << x;
        EXPECT_GT(rugPixels, 1000u) << "at x " << x;
        EXPECT_GT(background, 1000u) << "at x " << x;
    }
}

TEST_F(SceneClearTest, AFloorPartlyHiddenByARugShowsTheSamePixelsAsWhenDrawnWhole) {
    // Where a later opaque quad hides part of an opaque one, only the rest of it is copied.
    // The floor is a pattern, so a part copied from the wrong place shows; scaled, it is a
    // transformed copy, at its own size at whole pixels the picture itself, and tinted
    // with a colour changing each frame it is the uncoloured copy with the colour applied.
    struct Case {
        const char* what;
        float scale;
        float x;
        bool fading;
    };
    const Case cases[] = {
        {"scaled", 4.0f, 0.37f, false},
        {"its own size", 1.0f, 0.0f, false},
        {"scaled, its tint changing", 4.0f, -0.61f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = SdlRenderer::CreateOffscreen(assets, kSize);
        ASSERT_NE(renderer, nullptr);
        Scene scene;
        Build(scene, *renderer);
        Image pattern(200, 200);
        for (int py = 0; py < 200; ++py)
            for (int px = 0; px < 200; ++px)
                pattern.Set(px, py,
                            {static_cast<std::uint8_t>(px), static_cast<std::uint8_t>(py),
                             static_cast<std::uint8_t>((px * 7 + py * 3) % 256), 255});
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = renderer->CreateTexture(pattern, "pattern");
        sprite->rect = {0, 0, 200, 200};
        sprite->pivot = {0.5f, 0.5f};
        floor->GetComponent<SpriteRenderer>()->SetSprite(sprite);
        floor->transform().SetLocalScale({c.scale, c.scale, 1});
        SceneRenderer sceneRenderer(*renderer);
        for (int frame = 0; frame < 3; ++frame) {
            if (c.fading)
                floor->GetComponent<SpriteRenderer>()->SetColor(
                    {0.5f + 0.1f * static_cast<float>(frame), 0.9f, 0.8f, 1});
            const Image drawn = Draw(*renderer, sceneRenderer, scene, c.x);
            EXPECT_EQ(sceneRenderer.LastFrame().partlyHidden, 1u) << "frame " << frame;
            // The same quads drawn whole, in order, over a clear.
            const TextureId whole = renderer->CreateRenderTarget(kSize.width, kSize.height);
            renderer->SetTarget(whole);
            renderer->Clear(Color{0.1f, 0.2f, 0.7f, 1});
            for (const SceneDrawItem& item : sceneRenderer.DrawList().Items())
                renderer->DrawQuad(item.quad);
            Image want;
            ASSERT_TRUE(renderer->ReadPixels(whole, want));
            renderer->ReleaseTexture(whole);
            std::size_t differing = 0;
            for (int py = 0; py < want.Height(); ++py)
                for (int px = 0; px < want.Width(); ++px)
                    differing += drawn.At(px, py) == want.At(px, py) ? 0 : 1;
            EXPECT_EQ(differing, 0u) << "frame " << frame;
            renderer->Present(sceneRenderer.LastImage());
        }
    }
}

}  // namespace
}  // namespace platform
