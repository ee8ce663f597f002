#pragma once
// The result screen, entered 2 seconds after the fatal hit while the world is frozen, so its
// animation runs on real time: the window opens, the run's coins are counted into the purse,
// the score pulses, then the run's results are applied and the menu is shown. Any key or tap
// finishes the present stage, so taps skip the animation stage by stage.
//
// The results are applied exactly once per visit: normally at the end of the animation, at
// once when the application quits or is paused meanwhile, and at once when the screen is
// left early; an animation still running then applies nothing more.
//
// Its numbers come from the cat's health (the run's coins) and the profile (the purse);
// without them they show 0.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "cat/IOneShotPlayer.h"
#include "core/InterfaceRef.h"
#include "platform/app/Application.h"
#include "platform/math/Vec2.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/tween/TweenId.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class GameController;
class PlayersDB;

class GameOverStateLogic : public platform::Component {
public:
    platform::Handle<platform::GameObject> panel;
    platform::Handle<platform::RectTransform> window;
    platform::Handle<platform::Text> coins;
    platform::Handle<platform::Text> coinsPlus;
    platform::Handle<platform::Text> score;
    platform::Vec2 openSize{440.0f, 520.0f};
    platform::Handle<platform::GameObject> catpetitive_text;
    platform::Handle<platform::GameObject> easy_text;
    platform::Handle<platform::GameObject> newhighscore_text;
    std::shared_ptr<PlayersDB> playersDB;
    std::string coin_sound;
    std::string highscore_sound;  // not played
    InterfaceRef<IOneShotPlayer> audio_src;
    // Phrase of the score line: {0} seconds, {1} minutes.
    std::string scorePhrase = "gameover_score";

    platform::TweenId CurrentTween() const { return currentTween; }
    bool ResultsApplied() const { return resultsApplied; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void CountNumbers();
    void PulseScore();
    void Finish();
    void ApplyResultsOnce();
    void StopAnimation();
    std::function<void()> Then(void (GameOverStateLogic::*step)());

    platform::Handle<GameController> gc;
    platform::TweenId currentTween{};
    std::array<platform::TweenId, 5> animation{};  // every tween of the screen's animation
    int runCoins = 0;
    int purse = 0;
    bool resultsApplied = false;
    bool visiting = false;
    platform::Application::Token quitToken = 0;
    platform::Application::Token pauseToken = 0;
};

}  // namespace game
