#pragma once
// A scene with one animated object, fixed 0.1 s frames and sprites made up by name, for the
// animator tests. Clips at 10 fps therefore move one frame per frame of the driver.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationSetLoader.h"
#include "platform/anim/Animator.h"
#include "platform/app/FrameDriver.h"
#include "platform/object/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace platform::test {

// Hands out one sprite per name; names starting with "missing" are unknown.
class SpriteBank {
public:
    SpritePtr Get(std::string_view name) {
        if (name.starts_with("missing"))
            return nullptr;
        auto& sprite = sprites_[std::string(name)];
        if (!sprite) {
            auto s = std::make_shared<Sprite>();
            s->name = std::string(name);
            sprite = std::move(s);
        }
        return sprite;
    }
    SpriteLookup Lookup() {
        return [this](std::string_view name) { return Get(name); };
    }

private:
    std::map<std::string, SpritePtr, std::less<>> sprites_;
};

// The cat's body as the game drives it: "state" 0 idle, 1 running, 2 hit.
inline constexpr std::string_view kCatSet = R"({
  "defaultState": "catIdle",
  "parameters": [
    {"name": "state", "type": "int", "default": 0},
    {"name": "Alert", "type": "bool"},
    {"name": "boom", "type": "trigger"}
  ],
  "clips": [
    {"name": "catIdle", "fps": 10, "frames": ["idle0", "idle1"]},
    {"name": "catRun", "fps": 10, "frames": ["run0", "run1", "run2", "run3"],
     "events": [{"frame": 3, "function": "Right"}, {"frame": 1, "function": "Left"}]},
    {"name": "catHit", "fps": 10, "loop": false, "frames": ["hit0", "hit1", "hit2"],
     "events": [{"frame": 3, "function": "AnimationEnded"}]},
    {"name": "boom", "fps": 10, "loop": false, "frames": ["boom0", "boom1"]}
  ],
  "states": [
    {"name": "catIdle"}, {"name": "catRun"}, {"name": "catHit"}, {"name": "boom"},
    {"name": "empty", "clip": ""}
  ],
  "transitions": [
    {"from": "*", "to": "catHit",
     "conditions": [{"parameter": "state", "mode": "equals", "value": 2}]},
    {"from": "*", "to": "boom", "conditions": [{"parameter": "boom"}]},
    {"from": "catIdle", "to": "catRun",
     "conditions": [{"parameter": "state", "mode": "equals", "value": 1}]},
    {"from": "catRun", "to": "catIdle",
     "conditions": [{"parameter": "state", "mode": "equals", "value": 0}]},
    {"from": "catHit", "to": "catIdle", "exitTime": 1.0,
     "conditions": [{"parameter": "state", "mode": "equals", "value": 0}]},
    {"from": "boom", "to": "empty", "exitTime": 1.0}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // Loads a set that must load without a single error.
    std::shared_ptr<const AnimationSet> Load(std::string_view json) {
        auto load = AnimationSetLoader::SetFromText(json, bank.Lookup());
        EXPECT_TRUE(load.Ok()) << load.errors.Summary();
        return load.value;
    }
    std::shared_ptr<const AnimationOverrideSet> LoadOverrides(std::string_view json) {
        auto load = AnimationSetLoader::OverridesFromText(json, bank.Lookup());
        EXPECT_TRUE(load.Ok()) << load.errors.Summary();
        return load.value;
    }
    // The name of the sprite on the cat's renderer, "" for none.
    std::string Shown() const {
        const SpritePtr& s = renderer.GetSprite();
        return s ? s->name : std::string();
    }

    // The sprite shown after each of the next `frames` frames.
    std::vector<std::string> Film(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            driver.RunFrame();
            out.push_back(Shown());
        }
        return out;
    }

    SpriteBank bank;
    Scene scene;
    GameObject& cat = scene.CreateObject("cat");
    SpriteRenderer& renderer = cat.AddComponent<SpriteRenderer>();
    Animator& animator = cat.AddComponent<Animator>();
    FixedStepClock clock{0.1};
    FrameDriver driver{scene, clock};
};

}  // namespace platform::test
