#pragma once
// The screen filters of the presentation scene on its camera: colour grading a little more
// vivid, the game's two cathode-ray passes and the retro television filter with scan
// lines, grain, static and a curved tube. F2 switches them all on and off; F3 flashes the
// chromatic aberration the way a hit does (0 to 0.011 in 0.1 s, back to 0 in 0.1 s after
// 0.1 s, on real time).

#include "platform/object/Component.h"
#include "platform/render/TextureId.h"

namespace platform {
class ColorGradingPass;
class GameObject;
class Renderer;
class RetroTvFilter;
}  // namespace platform

namespace game {
class CRT;
class PostEffect;
}  // namespace game

namespace game::showcase {

class ShowcaseFilters : public platform::Component {
public:
    // Adds the filters to the camera's object, on or off; `renderer` must outlive them.
    static ShowcaseFilters& AddTo(platform::GameObject& camera, platform::Renderer& renderer,
                                  bool on);

    bool On() const { return on_; }
    void SetOn(bool on);
    void FlashAberration();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    platform::Renderer* renderer_ = nullptr;
    platform::TextureId phosphor_ = platform::kNoTexture;
    platform::TextureId moire_ = platform::kNoTexture;
    platform::ColorGradingPass* grading_ = nullptr;
    PostEffect* postEffect_ = nullptr;
    CRT* crt_ = nullptr;
    platform::RetroTvFilter* tv_ = nullptr;
    bool on_ = false;
};

}  // namespace game::showcase
