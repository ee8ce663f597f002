/*
 * Picks the starting mode at creation, counts passed rooms and unlocks the hard mode. OnCreate
 * restores the stored mode and, in the easy mode with the tutorial not passed, subscribes
 * OnRoomPassed to the room message. That handler counts up to tutorialMinTime, then ends its
 * subscription, unlocks the button and stores the pass. Mode and pass outlast the game in the
 * preferences, while the counter and the subscription belong to this object.
 */
#include "ui/Tutorial.h"

#include <utility>

#include "analytics/AnalyticsProxy.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::Preferences;

Tutorial::Tutorial(Parts parts)
    : tutorialSpeed(parts.tutorialSpeed),
      tutorialMinTime(parts.tutorialMinTime),
      easyModeButton(parts.easyModeButton),
      hardModeButton(parts.hardModeButton),
      TutorialMessage(std::move(parts.TutorialMessage)),
      playersDB(std::move(parts.playersDB)),
      analyticsProxy(parts.analyticsProxy) {}

GameController* Tutorial::Controller() const {
    return gc.Get();
}

void Tutorial::OnCreate() {
    gc = gameObject().GetComponent<GameController>();
    // Only a warning: the buttons, hints and counting still work without a controller, and just
    // the speed is left unset.
    if (!gc)
        platform::Log::Warning("Tutorial: no game controller on its object");
    // A missing key reads as 1, so a start with no stored value is the first; the 0 flushed below
    // makes later starts read otherwise.
    const bool first = Preferences::GetInt(kFirstLaunchKey, 1) != 0;
    firstLaunch = first;
    Preferences::SetInt(kFirstLaunchKey, 0);
    Preferences::Flush();

    if (Preferences::GetInt(kEasyModeKey, 1) != 0) {
        // Mode and speed are set directly before the click, so they hold even when no button is
        // set.
        easyMode = true;
        if (GameController* c = Controller())
            c->GameModeSpeed = tutorialSpeed;
        if (platform::Button* b = easyModeButton.Get())
            b->onClick.Invoke();
        if (!TutorialPassed()) {
            // On a later start with the tutorial still open, rooms are counted but the hints stay
            // hidden.
            ShowHints(first);
            progress = 0;
            disposables = platform::SubscriptionSet();
            disposables += GameBus::SubscribeTo(GameController::MSGRoomPassed,
                                                [this](const BaseMessage&) { OnRoomPassed(); });
        } else {
            ShowHints(false);  // whatever the scene starts them as: passed is passed
        }
    } else {
        easyMode = false;
        if (GameController* c = Controller())
            c->GameModeSpeed = 1.0f;
        if (platform::Button* b = hardModeButton.Get())
            b->onClick.Invoke();
        ShowHints(false);
    }
    // The lock follows the stored pass and not the mode, so it is set after both branches.
    SetHardModeUnlocked(TutorialPassed());
}

void Tutorial::OnDestroy() {
    // The subscribed callback holds a raw this, so it has to be gone before the object is.
    disposables.Clear();
}

void Tutorial::SetEasyMode(bool on) {
    Preferences::SetInt(kEasyModeKey, on ? 1 : 0);
    Preferences::Flush();
    easyMode = on;
    // An open run keeps its speed; the controller applies ModeSpeed() when the next starts.
    GameController* c = Controller();
    // ModeSpeed() reads easyMode, so the assignment above must come first.
    if (c != nullptr && !c->RunUnderWay())
        c->GameModeSpeed = ModeSpeed();
}

bool Tutorial::TutorialPassed() const {
    return Preferences::GetInt(kTutorialKey, 0) != 0;
}

void Tutorial::SetTutorialPassed(bool passed) {
    Preferences::SetInt(kTutorialKey, passed ? 1 : 0);
    Preferences::Flush();
    // Taking the pass back only changes the store; the hints and the button's lock stay as they
    // are.
    if (!passed)
        return;
    if (AnalyticsProxy* a = analyticsProxy ? analyticsProxy.Get() : AnalyticsProxy::Current())
        a->CompletedTutorial();
    ShowHints(false);
}

void Tutorial::ShowHints(bool show) {
    for (const auto& hint : TutorialMessage) {
        if (platform::RectTransform* r = hint.Get())
            r->gameObject().SetActive(show);
    }
}

void Tutorial::SetHardModeUnlocked(bool unlocked) {
    // TutorialModeButton reads this same flag every frame to show or hide its lock cover.
    if (platform::Button* b = hardModeButton.Get())
        b->SetInteractable(unlocked);
}

void Tutorial::OnRoomPassed() {
    platform::Log::Info("RoomPassed!!!!!");
    ++progress;
    // Compared after counting: 5 passes on the fifth room, 4.5 also needs five, and 0 passes on
    // the first.
    if (static_cast<float>(progress) < tutorialMinTime)
        return;
    // Ended first: what passing sets off (the analytics report, the highlight) may publish
    // another 1010, which must not count a sixth room and report the tutorial again.
    disposables.Clear();
    ShowHints(false);
    SetHardModeUnlocked(true);
    SetTutorialPassed(true);
    platform::Log::Info("TutorialPassed!!!!!!!!");
    if (platform::Button* b = hardModeButton.Get()) {
        if (auto* animator = b->gameObject().GetComponent<platform::Animator>()) {
            // The state is chosen before the animator is switched on, so it starts in the
            // highlight that TutorialHighlight watches for.
            animator->Play(kHighlightState, 0.0f);
            animator->SetEnabled(true);
        }
    }
}

void Tutorial::ShowHintsOnInactiveCompetitiveClick() {
    if (!TutorialPassed())
        ShowHints(true);
}

}  // namespace game
