/*
 * Plays the result screen as a chain of real-time tweens in which the completion of one stage
 * starts the next: OnEnable opens the window, CountNumbers moves the coins, PulseScore scales the
 * score line, and Finish applies the results and switches to the menu. The visiting flag stops
 * stages that arrive after OnDisable. Finish, OnDisable and the quit and pause callbacks may all
 * ask for the results; resultsApplied lets only the first request of a visit through.
 */
#include "core/GameOverStateLogic.h"

#include "cat/CatController.h"
#include "core/GameController.h"
#include "core/IRunProfile.h"
#include "core/IntValue.h"
#include "data/PlayersDB.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/prefs/Preferences.h"
#include "platform/state/StateMachine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiTweens.h"

namespace game {
namespace {

void Show(const platform::Handle<platform::GameObject>& o, bool show) {
    if (platform::GameObject* g = o.Get())
        g->SetActive(show);
}

}  // namespace

std::function<void()> GameOverStateLogic::Then(void (GameOverStateLogic::*step)()) {
    // A weak handle: a stage that ends after the screen is gone does nothing.
    const platform::Handle<GameOverStateLogic> self(this);
    return [self, step] {
        if (GameOverStateLogic* g = self.Get())
            (g->*step)();
    };
}

void GameOverStateLogic::OnEnable() {
    // Set before anything else, since CountNumbers may be called directly further down and returns
    // at once while visiting is false.
    visiting = true;
    resultsApplied = false;
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    GameController* controller = gc.Get();

    runCoins = 0;
    CatController* first = playersDB ? playersDB->FirstCat() : nullptr;
    if (first == nullptr)
        platform::Log::Warning("GameOverStateLogic: no cat registered");
    else if (const ICatHealth* health = first->CatHP())
        runCoins = health->Coins();
    purse = 0;
    if (controller != nullptr && controller->RunProfile() != nullptr)
        purse = controller->RunProfile()->Coins().Value();
    Show(panel, true);

    // The purse is taken to include the run's coins already: with 120 in the purse and 20 from the
    // run, the labels start at 100 and +20 and count to 120 and +0.
    if (platform::Text* t = coins.Get())
        t->SetText(std::to_string(purse - runCoins));
    if (platform::Text* t = coinsPlus.Get())
        t->SetText("+" + std::to_string(runCoins));

    // Slot 0 holds the window tween, 1 and 2 the two counters, 3 and 4 the two halves of the
    // pulse; StopAnimation cancels them by these ids.
    animation = {};
    if (platform::RectTransform* w = window.Get()) {
        currentTween = animation[0] = platform::UiTweens::Size(*w, {0.0f, 0.0f}, openSize, 1.0f)
                                          .SetEase(platform::Ease::InOut)
                                          .SetRealTime()
                                          .OnComplete(Then(&GameOverStateLogic::CountNumbers));
    } else {
        CountNumbers();
    }

    const int s = controller != nullptr ? controller->Score() : 0;
    if (controller != nullptr && controller->EasyMode()) {
        Show(catpetitive_text, false);
        Show(newhighscore_text, false);
        Show(easy_text, true);
    } else {
        Show(easy_text, false);
        // Must be read before ApplyResultsOnce, which can raise the stored high score. The
        // comparison is strict: against a best of 90, a run of 90 is no record and 91 is one.
        const bool record = controller != nullptr && s > controller->HighScore();
        Show(catpetitive_text, !record);
        Show(newhighscore_text, record);
    }
    // A score of 135 gives 15 seconds and 2 minutes.
    if (platform::Text* t = score.Get())
        t->SetText(platform::Localization::Current().Format(scorePhrase, s % 60, s / 60));

    // A quit or a trip to the background must not lose the run's results.
    const platform::Handle<GameOverStateLogic> self(this);
    quitToken = platform::Application::OnQuit([self] {
        if (GameOverStateLogic* g = self.Get()) {
            // Applied before the flush, so that preferences written by the results are included in
            // it.
            g->ApplyResultsOnce();
            platform::Preferences::Flush();
        }
    });
    pauseToken = platform::Application::OnPause([self](bool paused) {
        // The callback also comes with paused false on the return to the foreground, which needs
        // no action.
        if (GameOverStateLogic* g = self.Get(); g != nullptr && paused) {
            g->ApplyResultsOnce();
            platform::Preferences::Flush();
        }
    });
}

void GameOverStateLogic::CountNumbers() {
    if (!visiting)
        return;
    auto& tweens = platform::TweenEngine::Main();
    const platform::Handle<platform::Text> plus = coinsPlus, purseText = coins;
    // Both counters last 2 seconds, but only this one carries the next stage, so PulseScore is
    // started once.
    currentTween = animation[1] = tweens
                                      .TweenInt(coinsPlus.Get(), runCoins, 0, 2.0f,
                                                [plus](int v) {
                                                    if (platform::Text* t = plus.Get())
                                                        t->SetText("+" + std::to_string(v));
                                                })
                                      .SetRealTime()
                                      .OnComplete(Then(&GameOverStateLogic::PulseScore));
    animation[2] = tweens
                       .TweenInt(coins.Get(), purse - runCoins, purse, 2.0f,
                                 [purseText](int v) {
                                     if (platform::Text* t = purseText.Get())
                                         t->SetText(std::to_string(v));
                                 })
                       .SetRealTime();
    if (IOneShotPlayer* source = audio_src.Get(); source != nullptr && !coin_sound.empty())
        source->PlayOneShot(coin_sound);
}

void GameOverStateLogic::PulseScore() {
    if (!visiting)
        return;
    platform::Text* t = score.Get();
    if (t == nullptr) {
        Finish();
        return;
    }
    platform::Transform& tr = t->transform();
    animation[3] = platform::TransformTweens::ScaleLocal(tr, {1, 1, 1}, {1.4f, 1.4f, 1}, 1.0f)
                       .SetEase(platform::Ease::InOut)
                       .SetRealTime();
    // The delay of 1 second equals the length of the growing tween, so shrinking from 1.4 begins
    // where growing ended. Finish hangs on this half only.
    currentTween = animation[4] =
        platform::TransformTweens::ScaleLocal(tr, {1.4f, 1.4f, 1}, {1, 1, 1}, 1.0f)
            .SetDelay(1.0f)
            .SetEase(platform::Ease::InOut)
            .SetRealTime()
            .OnComplete(Then(&GameOverStateLogic::Finish));
}

void GameOverStateLogic::Finish() {
    if (!visiting)
        return;
    ApplyResultsOnce();
    if (GameController* controller = gc.Get()) {
        if (platform::StateMachine* top = controller->StateMachine())
            top->SwitchState("Menu");
    }
}

void GameOverStateLogic::ApplyResultsOnce() {
    GameController* controller = gc.Get();
    if (resultsApplied || controller == nullptr)
        return;
    // Set before the call, so a nested request returns above. A run clock still at 0 uses up the
    // visit's one request too, but applies nothing.
    resultsApplied = true;
    if (controller->TimeRunning() > 0.0f)
        controller->ApplyGameResults();
}

void GameOverStateLogic::OnUpdate() {
    if (platform::Input::Current().AnyKeyPressedThisFrame())
        platform::TweenEngine::Main().Finish(currentTween);
}

void GameOverStateLogic::StopAnimation() {
    for (const platform::TweenId id : animation)
        platform::TweenEngine::Main().Cancel(id);
    animation = {};
    currentTween = {};
}

void GameOverStateLogic::OnDisable() {
    // Left before the animation ended: nothing of it may run later.
    visiting = false;
    StopAnimation();
    ApplyResultsOnce();
    // OnEnable registers new callbacks on every visit, so without this removal they would pile up.
    platform::Application::RemoveQuitSubscriber(quitToken);
    platform::Application::RemovePauseSubscriber(pauseToken);
    quitToken = pauseToken = 0;
    Show(panel, false);
}

}  // namespace game
