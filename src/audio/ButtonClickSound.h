#pragma once
// The press-and-click of a menu button: on pointer down the button sinks animationY4 units
// and darkens to PressedColor over half of anumDur; on release (or when the pointer leaves)
// it comes back after a pause of the same length; a click plays ClickSound once on
// AudioSource. The button's images and labels follow the darkening, each keeping its own
// colour. The press goes to fixed positions (rest, and rest minus animationY4), so quick
// presses never walk the button away; whatever a click does (even disabling the button),
// a pressed button is released, and enabling it again puts it back at rest.
// All press tweens are linear, run once and ignore the time scale.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

class ButtonClickSound : public platform::Component {
public:
    platform::Handle<platform::AudioSource> AudioSource;
    platform::AudioClipPtr ClickSound;
    float anumDur = 0.1f;
    float animationY4 = 4.0f;
    bool pressEffect = true;
    platform::Handle<platform::UiImage> currentButtonImage;  // the button's own when unset
    platform::Color PressedColor{0.5f, 0.5f, 0.5f, 1.0f};
    platform::Color UnpressedColor = platform::Color::White();

    bool Pressed() const { return pressed; }
    platform::Vec2 InitPos() const { return initPos; }

    void OnPointerDown();
    void OnPointerUp() { Unpress(); }
    void OnPointerExit() { Unpress(); }
    void OnClick();
    void Unpress();
    void PlayClickSound();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Tinted {
        platform::Handle<platform::UiImage> image;
        platform::Handle<platform::Text> text;
        platform::Color own;
    };

    void CancelTweens();
    void CollectChildren();

    platform::Handle<platform::RectTransform> rect;
    platform::Handle<platform::Button> button;
    platform::Vec2 initPos{};
    bool pressed = false;
    std::vector<Tinted> children;  // buttonImageChildren and buttonTextChildren
};

}  // namespace game
