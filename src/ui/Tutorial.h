#pragma once
// The tutorial and the two modes, on the game controller's object. New players start in
// the easy mode (the world runs at tutorialSpeed and no run sets the high score) with the
// hints on screen; the competitive mode's button stays locked until tutorialMinTime rooms
// have been passed in the easy mode. The mode ("easyMode"), whether the tutorial is passed
// ("tutorial") and whether the game was started before ("firstLaunch") are kept in the
// preferences store, ints used as booleans.
//
// Its start-up runs in its creation step, so the buttons and hints are set before it is
// created (the scene builds it with Parts). The room counter lives for this game only: a
// restart before passing counts again from 0. The run reads the mode through IEasyMode; a
// mode chosen while a run is open applies from the next run on (the controller fixes it
// when a run starts).

#include <memory>
#include <string_view>
#include <vector>

#include "core/IEasyMode.h"
#include "platform/bus/SubscriptionSet.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace game {

class AnalyticsProxy;
class GameController;
class PlayersDB;

class Tutorial : public platform::Component, public IEasyMode {
public:
    static constexpr std::string_view kFirstLaunchKey = "firstLaunch";
    static constexpr std::string_view kEasyModeKey = "easyMode";
    static constexpr std::string_view kTutorialKey = "tutorial";
    // The hard-mode button's animator state played when the tutorial is passed.
    static constexpr std::string_view kHighlightState = "competitive_highlight";

    // What the scene sets on the component.
    struct Parts {
        float tutorialSpeed = 1.0f;
        float tutorialMinTime = 0.0f;
        platform::Handle<platform::Button> easyModeButton;
        platform::Handle<platform::Button> hardModeButton;  // may carry an Animator
        std::vector<platform::Handle<platform::RectTransform>> TutorialMessage;
        std::shared_ptr<PlayersDB> playersDB;
        platform::Handle<AnalyticsProxy> analyticsProxy;  // empty: AnalyticsProxy::Current()
    };

    Tutorial() = default;
    explicit Tutorial(Parts parts);

    float tutorialSpeed = 1.0f;    // speed factor of the easy mode
    float tutorialMinTime = 0.0f;  // rooms to pass in the easy mode
    platform::Handle<platform::Button> easyModeButton;
    platform::Handle<platform::Button> hardModeButton;
    std::vector<platform::Handle<platform::RectTransform>> TutorialMessage;  // the hints
    std::shared_ptr<PlayersDB> playersDB;
    platform::Handle<AnalyticsProxy> analyticsProxy;

    bool FirstLaunch() const { return firstLaunch; }
    void SetFirstLaunch(bool value) { firstLaunch = value; }

    bool EasyMode() const override { return easyMode; }
    // Stores "easyMode" and flushes; the controller's GameModeSpeed follows at once when no
    // run is open, else when the next run starts.
    void SetEasyMode(bool on);
    // tutorialSpeed in the easy mode, 1 in the normal one.
    float ModeSpeed() const override { return easyMode ? tutorialSpeed : 1.0f; }

    bool TutorialPassed() const;
    // Stores "tutorial" and flushes; passing it also reports the completed tutorial to
    // analytics and hides the hints.
    void SetTutorialPassed(bool passed);

    void ShowHints(bool show);
    // A passed door of the easy mode (message 1010, while the tutorial counts).
    void OnRoomPassed();
    // A press on the locked hard-mode button: the hints again, unless the tutorial is passed.
    void ShowHintsOnInactiveCompetitiveClick();

    // Rooms passed in this game's tutorial.
    int Progress() const { return progress; }
    // Whether this game counts passed rooms (easy mode at start-up, tutorial not passed).
    bool Counting() const { return !disposables.Empty(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    GameController* Controller() const;
    void SetHardModeUnlocked(bool unlocked);

    bool firstLaunch = true;
    bool easyMode = false;
    platform::Handle<GameController> gc;
    platform::SubscriptionSet disposables;  // the room-passed subscription
    int progress = 0;
};

}  // namespace game
