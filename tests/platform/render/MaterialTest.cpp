/*
 * Checks how named material values are stored and how a sprite's draw colour is put together from
 * them. The block test sets, overwrites, looks up and removes values of several kinds. The
 * renderer test adds one source at a time, first the sprite's own colour, then a shared material,
 * then the renderer's block, so each expectation builds on the steps before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/object/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

TEST(MaterialPropertyBlock, KindsOfOneNameAreSeparateAndOverwritesDoNotGrow) {
    MaterialPropertyBlock block;
    block.SetFloat("_Scale", 0.5f);
    block.SetColor("_Scale", {1, 0, 0, 1});
    block.SetTexture("_CRT_Tex", 7);
    block.SetFloat("_Scale", 2.0f);
    EXPECT_EQ(block.GetFloat("_Scale"), 2.0f);
    EXPECT_EQ(block.GetColor("_Scale"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(block.GetTexture("_CRT_Tex"), 7u);
    // Four sets but three entries: the float and the colour named _Scale count separately, and the
    // second float replaced the first.
    EXPECT_EQ(block.Properties().size(), 3u);

    EXPECT_FALSE(block.FindFloat("_Missing").has_value());
    EXPECT_EQ(block.GetFloat("_Missing", -1.0f), -1.0f);
    EXPECT_EQ(block.GetColor("_Missing"), Color::White());
    EXPECT_EQ(block.GetTexture("_Missing"), kNoTexture);

    block.Remove("_Scale", MaterialPropertyType::Float);
    EXPECT_FALSE(block.FindFloat("_Scale").has_value());
    EXPECT_TRUE(block.FindColor("_Scale").has_value()) << "only the float was removed";
}

TEST(SpriteRendererMaterial, DrawColourMultipliesTheBlockColourElseTheMaterialColour) {
    Scene scene;
    auto& r = scene.CreateObject("s").AddComponent<SpriteRenderer>();
    r.SetColor({0.5f, 1, 1, 0.8f});
    EXPECT_EQ(r.DrawColor(), (Color{0.5f, 1, 1, 0.8f})) << "no material: the colour alone";
    EXPECT_EQ(r.DrawBlend(), BlendMode::Alpha);

    auto shared = std::make_shared<Material>("Sprites/Flash");
    shared->SetColor({1, 0.5f, 1, 0.5f});
    shared->SetBlend(BlendMode::Additive);
    r.SetMaterial(shared);
    // Channel by channel: 0.5 * 1, 1 * 0.5, 1 * 1 and 0.8 * 0.5 = 0.4.
    EXPECT_EQ(r.DrawColor(), (Color{0.5f, 0.5f, 1, 0.4f}));
    EXPECT_EQ(r.DrawBlend(), BlendMode::Additive);

    r.PropertyBlock().SetColor(Material::kColor, {0, 1, 1, 1});
    // The block's colour takes the place of the material's and isn't multiplied with it; otherwise
    // green would be 0.5 and alpha 0.4.
    EXPECT_EQ(r.DrawColor(), (Color{0, 1, 1, 0.8f})) << "the renderer's own block wins";
    EXPECT_EQ(shared->GetColor(), (Color{1, 0.5f, 1, 0.5f})) << "the shared material is untouched";
}

}  // namespace
}  // namespace platform
