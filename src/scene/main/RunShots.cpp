/*
 * Plays a headless game in chunks of frames and saves a picture after each chunk. The off-screen
 * renderer, the textures and the sprite atlas are set up before the game and outlive it, because
 * the game is built while that atlas is the current one. Failed pictures do not stop the run; they
 * are added to the errors of the game's own summary at the end.
 */
#include "scene/main/RunShots.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UiOverlay.h"

namespace game::scene {
namespace {

// Pads to six digits so that names sort by frame: 600 gives run_000600.png. Larger numbers just
// get longer, and even twenty digits fit the buffer.
std::string ShotName(std::uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "run_%06llu.png", static_cast<unsigned long long>(frame));
    return name;
}

}  // namespace

HeadlessSummary RunHeadlessWithShots(const HeadlessOptions& options,
                                     const std::filesystem::path& folder, std::uint64_t every) {
    HeadlessSummary failed;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const platform::AssetLoader assets(options.assets);
    auto renderer = platform::SdlRenderer::CreateOffscreen(assets);
    // An existing folder is no error here. On failure no game is played, and the summary holds
    // just this one error.
    if (error || !renderer) {
        platform::Log::Error("Run shots: cannot draw into " + folder.string());
        failed.errors = 1;
        return failed;
    }
    std::size_t shotErrors = 0;
    HeadlessSummary summary;
    {
        platform::TextureLibrary textures(*renderer, assets);
        platform::SpriteLibrary atlas(textures, assets);
        atlas.Load();
        platform::SpriteLibrary::ScopedCurrent current(atlas);
        HeadlessGame game(options);
        platform::Scene* scene = game.GameScene();
        if (scene != nullptr) {
            if (platform::GameObject* canvas = scene->FindByName("Canvas"))
                canvas->AddComponent<platform::UiOverlay>();
            platform::SceneRenderer sceneRenderer(*renderer);
            // Counts 60 frames to a second, so half a minute is 1800 frames. An `every` of 0 makes
            // one chunk of the whole run, with a single picture at its end.
            const auto total = static_cast<std::uint64_t>(std::llround(options.minutes * 3600.0));
            const std::uint64_t step = every > 0 ? every : total;
            for (std::uint64_t frame = 0; frame < total && !game.Interrupted(); frame += step) {
                // The last chunk is cut to what remains: 1000 frames in steps of 300 give pictures
                // at 300, 600, 900 and 1000.
                game.RunFrames(std::min(step, total - frame));
                sceneRenderer.RenderFrame(*scene);
                platform::Image image;
                const auto file = folder / ShotName(frame + std::min(step, total - frame));
                std::string why;
                if (!renderer->ReadPixels(sceneRenderer.LastImage(), image) ||
                    !platform::ImageCodec::SavePng(image, file, &why)) {
                    platform::Log::Error("Run shots: " + file.string() + ": " + why);
                    ++shotErrors;
                }
            }
        }
        // The summary is taken after the session ends and copied out, since the game is destroyed
        // at the end of this block.
        game.EndSession();
        summary = game.Summary();
    }
    summary.errors += shotErrors;
    return summary;
}

}  // namespace game::scene
