/*
 * Shows the showcase scene in two ways that build it alike but differ in who runs the frames. In a
 * window, GameWindow runs the loop; off screen, the frames are stepped here on a fixed clock with
 * scripted input, and the last image is read back. A screenshot is such an off-screen run saved as
 * PNG. Both ways begin by resetting the process-wide Time, and the off-screen one also replaces
 * the installed Input while it runs, so runs must follow one another, not overlap.
 */
#include "scene/showcase/ShowcaseApp.h"

#include <algorithm>
#include <memory>

#include "platform/app/FrameDriver.h"
#include "platform/app/GameLoop.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInput.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "scene/showcase/ShowcaseScene.h"

namespace game::showcase {
namespace {

// The caller's sound output, or a null device owned by `own`.
platform::AudioSystem& AudioOr(platform::AudioSystem* given,
                               std::unique_ptr<platform::AudioSystem>& own) {
    if (given != nullptr)
        return *given;
    own = std::make_unique<platform::AudioSystem>(platform::AudioOutput::Null);
    return *own;
}

}  // namespace

int RunInWindow(const WindowOptions& options) {
    platform::Time::Reset();
    // Declared ahead of the window so that it is destroyed after it, as the window's options may
    // point at this device.
    std::unique_ptr<platform::AudioSystem> ownAudio;
    WindowOptions withAudio = options;
    withAudio.audio = &AudioOr(options.audio, ownAudio);
    const auto& assets = platform::AssetLoader::Current();
    std::optional<GameWindow> window = GameWindow::Open(withAudio, assets);
    if (!window)
        return 1;
    ShowcaseScene showcase(window->Renderer(), assets);
    platform::Scene scene;
    showcase.Build(scene);
    platform::SceneRenderer sceneRenderer(window->Renderer());
    window->Run(scene, sceneRenderer);
    return 0;
}

std::optional<platform::Image> RenderOffscreen(std::uint64_t frames, const InputScript& script,
                                               platform::AudioSystem* audioSystem) {
    platform::Time::Reset();
    auto renderer = platform::SdlRenderer::CreateOffscreen(platform::AssetLoader::Current());
    if (!renderer)
        return std::nullopt;
    platform::ScriptedInput input;
    input.SetScreen(renderer->LogicalSize());
    platform::Input::Install(&input);
    std::unique_ptr<platform::AudioSystem> ownAudio;
    platform::AudioSystem& audio = AudioOr(audioSystem, ownAudio);
    std::optional<platform::Image> picture;
    {
        // This inner scope ends the driver, the scene and the showcase while the renderer, the
        // audio and the scripted input still exist.
        ShowcaseScene showcase(*renderer, platform::AssetLoader::Current());
        platform::Scene scene;
        showcase.Build(scene);
        platform::SceneRenderer sceneRenderer(*renderer);
        platform::FixedStepClock clock(1.0 / 60.0);
        platform::FrameDriver driver(scene, clock);
        audio.AttachTo(driver);
        driver.AddHook(platform::FramePhase::Render,
                       [&sceneRenderer, &scene] { sceneRenderer.RenderFrame(scene); });
        // A count of 0 still runs one frame, so there is an image to read. With 60 frames the
        // script sees 0 to 59, and one second of scene time passes.
        for (std::uint64_t frame = 0; frame < std::max<std::uint64_t>(frames, 1); ++frame) {
            if (script)
                script(input, frame);
            driver.RunFrame();
        }
        platform::Image image;
        // A failed read leaves the picture empty, which the caller sees just like a renderer that
        // did not start.
        if (renderer->ReadPixels(sceneRenderer.LastImage(), image))
            picture = std::move(image);
    }
    // The installed pointer is to a local, so it must be taken out before the function returns.
    platform::Input::Install(nullptr);
    return picture;
}

int WriteScreenshot(const std::filesystem::path& file, std::uint64_t frames,
                    platform::AudioSystem* audio, bool filters) {
    InputScript script;
    if (filters) {
        // One press is one toggle, as ShowcaseFilters reacts on the frame the key goes down; the
        // release follows a frame later.
        script = [](platform::ScriptedInput& input, std::uint64_t frame) {
            if (frame == 0)
                input.PressKey(platform::Key::F2);
            else if (frame == 1)
                input.ReleaseKey(platform::Key::F2);
        };
    }
    const auto picture = RenderOffscreen(frames, script, audio);
    if (!picture)
        return 1;
    std::string why;
    if (!platform::ImageCodec::SavePng(*picture, file, &why)) {
        platform::Log::Error("Screenshot: " + why);
        return 1;
    }
    platform::Log::Info("Screenshot written: " + file.string());
    return 0;
}

}  // namespace game::showcase
