/*
 * Lets the bot play in a window: its presses go into this object's own input, at the logical
 * screen size.
 */
#include "scene/main/WindowAutoplay.h"

#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RetroTvFilter.h"
#include "platform/render/SdlRenderer.h"
#include "scene/main/MainScene.h"
#include "scene/main/ScriptedPlayer.h"

namespace game::scene {

WindowAutoplay::WindowAutoplay(platform::Scene& scene, const MainScene& main, bool hitFilter) {
    // The scripted player aims in logical pixels, which is what the window's input reports.
    input_.SetScreen(platform::SdlRenderer::kDefaultLogicalSize);
    // Skill is left at its default 1, so decisions are acted on with a delay of 0 frames, against
    // 24 at skill 0.
    auto& player = scene.CreateObject("ScriptedPlayer").AddComponent<ScriptedPlayer>();
    // The player keeps this raw pointer, so this object must outlive its updates and not move.
    player.input = &input_;
    player.main = &main;
    if (hitFilter && main.camera != nullptr) {
        auto& tv = main.camera->gameObject().AddComponent<platform::RetroTvFilter>();
        platform::RetroTvSettings settings;
        settings.chromaticAberration = platform::RetroTvFilter::kHitFlashAberration;
        tv.SetSettings(settings);
    }
}

}  // namespace game::scene
