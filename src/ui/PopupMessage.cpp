/*
 * Runs a banner's showing as a routine: ShowMessage fills the widgets, activates the object and
 * starts Wait, which tweens the width open, waits, tweens it closed and calls HideMessage.
 * HideMessage acts once per showing, because ShowMessage clears the hidden flag that it sets. The
 * waits and tweens run on real time.
 */
#include "ui/PopupMessage.h"

#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace game {

void PopupMessage::ShowMessage(platform::SpritePtr icon, std::string_view text, float time,
                               std::function<void()> onHideEvent) {
    if (platform::UiImage* i = Icon.Get()) {
        i->sprite = std::move(icon);
        i->SetEnabled(i->sprite != nullptr);
    }
    if (platform::Text* t = MessageText.Get())
        t->SetText(text);
    OnHide = std::move(onHideEvent);
    hidden = false;
    showing = true;
    gameObject().SetActive(true);
    waitTime = time;
    StartRoutine(Wait());
}

platform::Routine PopupMessage::Wait() {
    auto* rt = gameObject().GetComponent<platform::RectTransform>();
    if (rt != nullptr) {
        if (!sized) {
            openSize = rt->Size();
            sized = true;
        }
        const platform::Vec2 end = openSize;
        const platform::Vec2 start{0.0f, end.y};
        rt->SetSize(start);
        platform::UiTweens::Size(*rt, start, end, kOpenSeconds).SetRealTime();
        // The wait starts together with the opening tween, so opening is part of it: with a time
        // of 3.0 the banner stands fully open for about 2.7 s and is hidden after about 3.3 s.
        co_await platform::WaitForRealSeconds{waitTime};
        // Fetched again, as the component may have gone during the wait.
        if ((rt = gameObject().GetComponent<platform::RectTransform>()) != nullptr)
            platform::UiTweens::Size(*rt, end, start, kOpenSeconds).SetRealTime();
        co_await platform::WaitForRealSeconds{kOpenSeconds};
    } else {
        co_await platform::WaitForRealSeconds{waitTime};
    }
    HideMessage();
}

void PopupMessage::HideMessage() {
    if (hidden)
        return;
    hidden = true;
    showing = false;
    hiddenFrame = platform::Time::FrameCount();
    gameObject().SetActive(false);
    if (keepAfterHide) {
        // A closing tween hidden before its last step must not shrink the next opening.
        if (auto* rt = gameObject().GetComponent<platform::RectTransform>())
            platform::TweenEngine::Main().Cancel(rt);
    }
    if (OnHide) {
        // Moved to a local before the call, so a callback that shows this banner again can store a
        // new OnHide without replacing the function being run.
        auto onHide = std::move(OnHide);
        onHide();
    }
    if (!keepAfterHide)
        scene().Destroy(gameObject());
}

}  // namespace game
