/*
 * Drives a menu button's press animation from its pointer events. OnCreate looks up the components
 * and binds the handlers; a pointer down then starts tweens on the button's rect and image, and
 * Unpress starts the ones that bring both back. Nothing tweens the children: OnUpdate reads the
 * image's current colour each frame and passes the darkening on to them. The pressed flag and
 * initPos tie the steps together, so initPos must hold the rest position before a press.
 */
#include "audio/ButtonClickSound.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiTweens.h"

namespace game {

using platform::Color;

void ButtonClickSound::OnCreate() {
    rect = gameObject().GetComponent<platform::RectTransform>();
    if (rect)
        initPos = rect->anchoredPosition;
    if (!currentButtonImage)
        currentButtonImage = gameObject().GetComponent<platform::UiImage>();
    const float alpha = currentButtonImage ? currentButtonImage->color.a : 1.0f;
    // Overwrites whatever was set in these two fields earlier; only the alpha comes from the
    // image, so a translucent button stays as translucent while it darkens.
    PressedColor = {0.5f, 0.5f, 0.5f, alpha};
    UnpressedColor = {1.0f, 1.0f, 1.0f, alpha};
    button = gameObject().GetComponent<platform::Button>();
    if (platform::Button* b = button.Get()) {
        // The callbacks hold a handle, not a raw this, and check it on each call, so an event
        // arriving after this component is gone does nothing.
        const platform::Handle<ButtonClickSound> self(this);
        b->onPointerDown.Bind("ButtonClickSound.OnPointerDown", [self] {
            if (ButtonClickSound* s = self.Get())
                s->OnPointerDown();
        });
        b->onPointerUp.Bind("ButtonClickSound.OnPointerUp", [self] {
            if (ButtonClickSound* s = self.Get())
                s->OnPointerUp();
        });
        b->onPointerExit.Bind("ButtonClickSound.OnPointerExit", [self] {
            if (ButtonClickSound* s = self.Get())
                s->OnPointerExit();
        });
        b->onClick.Bind("ButtonClickSound.OnClick", [self] {
            if (ButtonClickSound* s = self.Get())
                s->OnClick();
        });
    }
}

void ButtonClickSound::OnStart() {
    // Reads the rest position again in case the button was moved since OnCreate, but not during a
    // press, when the sunken position would be taken for rest.
    if (rect && !pressed)
        initPos = rect->anchoredPosition;
    CollectChildren();
}

// Records each child's colour as its undarkened one, so it has to run while the children are
// unshaded. OnUpdate rewrites them from this record, so a colour set on a child later does not
// last.
void ButtonClickSound::CollectChildren() {
    children.clear();
    std::vector<platform::UiImage*> images;
    gameObject().GetComponentsInChildren(images, true);
    for (platform::UiImage* i : images) {
        if (i != currentButtonImage.Get())
            children.push_back({i, {}, i->color});
    }
    std::vector<platform::Text*> texts;
    gameObject().GetComponentsInChildren(texts, true);
    for (platform::Text* t : texts)
        children.push_back({{}, t, t->GetColor()});
}

void ButtonClickSound::OnEnable() {
    // Back at rest, whatever a disabled press left behind.
    CancelTweens();
    pressed = false;
    if (platform::RectTransform* r = rect.Get())
        r->anchoredPosition = initPos;
    if (platform::UiImage* image = currentButtonImage.Get())
        image->color = UnpressedColor;
}

void ButtonClickSound::OnDisable() {
    CancelTweens();
    pressed = false;
    if (platform::RectTransform* r = rect.Get())
        r->anchoredPosition = initPos;
}

void ButtonClickSound::CancelTweens() {
    platform::TweenEngine& tweens = platform::TweenEngine::Main();
    if (platform::RectTransform* r = rect.Get())
        tweens.Cancel(r);
    if (platform::UiImage* image = currentButtonImage.Get())
        tweens.Cancel(image);
}

void ButtonClickSound::OnPointerDown() {
    CancelTweens();
    const platform::Button* b = button.Get();
    platform::RectTransform* r = rect.Get();
    if (!pressEffect || b == nullptr || !b->Interactable() || r == nullptr)
        return;
    r->anchoredPosition = initPos;
    pressed = true;
    const float half = anumDur * 0.5f;
    platform::UiTweens::MoveAnchored(*r, initPos, initPos - platform::Vec2{0.0f, animationY4}, half)
        .SetRealTime();
    if (platform::UiImage* image = currentButtonImage.Get())
        platform::UiTweens::Colour(*image, UnpressedColor, PressedColor, half).SetRealTime();
}

// Release, click and exit all end here; the first clears the flag and the others return, so one
// press starts one return. The delay lets the sinking tween end first: with anumDur 0.1, a release
// 0.02 s into the press starts the return at 0.07 s, after the sinking ends at 0.05 s.
void ButtonClickSound::Unpress() {
    // A pressed button always comes back, even when its click made it non-interactable.
    if (!pressed)
        return;
    pressed = false;
    const float half = anumDur * 0.5f;
    if (platform::RectTransform* r = rect.Get()) {
        platform::UiTweens::MoveAnchored(*r, initPos - platform::Vec2{0.0f, animationY4}, initPos,
                                         half)
            .SetDelay(half)
            .SetRealTime();
    }
    if (platform::UiImage* image = currentButtonImage.Get())
        platform::UiTweens::Colour(*image, PressedColor, UnpressedColor, half)
            .SetDelay(half)
            .SetRealTime();
}

void ButtonClickSound::OnClick() {
    Unpress();
    PlayClickSound();
}

void ButtonClickSound::PlayClickSound() {
    platform::AudioSource* source = AudioSource.Get();
    if (source == nullptr || ClickSound == nullptr) {
        platform::Log::Warning("Missing audio source");
        return;
    }
    source->PlayOneShot(ClickSound);
}

void ButtonClickSound::OnUpdate() {
    const platform::UiImage* image = currentButtonImage.Get();
    if (image == nullptr)
        return;
    // How dark the press has made the button, applied to each child's own colour.
    const float shade =
        UnpressedColor.r > 0.0f ? std::clamp(image->color.r / UnpressedColor.r, 0.0f, 1.0f) : 1.0f;
    // Scales the recorded colour, not the current one, so the shading does not build up over
    // frames: at shade 0.5 a red of 0.8 stays at 0.4. Alpha is left alone.
    for (Tinted& c : children) {
        const Color tinted{c.own.r * shade, c.own.g * shade, c.own.b * shade, c.own.a};
        if (platform::UiImage* i = c.image.Get())
            i->color = tinted;
        else if (platform::Text* t = c.text.Get())
            t->SetColor(tinted);
    }
}

}  // namespace game
