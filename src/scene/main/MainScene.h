#pragma once
// Builds the game's main scene from the content: the main camera, the object tagged
// "GameController" with the controller, the music playlist and the top-level state machine
// ("Menu", "Playing" with its idle state and "Running", "Pause", "GameOver"), the analytics
// proxy, the cat (tagged "Player") with its parts, its door trigger and its two hit
// circles, the run screens' texts and buttons, and the pool templates of every room.
//
// The scene and pool are the caller's; so is the content, which must outlive the scene.
// Nothing is drawn here: sprites come from the sprite library by name and are null until
// the art is loaded.

#include <memory>

#include "data/PlayersDB.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scene/main/OnlineParts.h"
#include "scene/main/ProgressParts.h"
#include "scene/main/RoomRecipes.h"

namespace platform {
class Camera;
class ObjectPool;
class Scene;
class SpriteRenderer;
class StateMachine;
}  // namespace platform

namespace game {
class AnalyticsProxy;
class CatController;
class DoorPassed;
class GameController;
class GameOverStateLogic;
class MenuStateLogic;
class IdleStateLogic;
class PauseStateLogic;
class PlayingStateLogic;
class Rainbow;
class UnitAnimator;
class RunningStateLogic;
class Tutorial;
}  // namespace game

namespace game::content {
class GameContent;
}

namespace game::scene {

struct MainScene {
    platform::Camera* camera = nullptr;
    GameController* controller = nullptr;
    platform::StateMachine* states = nullptr;         // top level
    platform::StateMachine* playingStates = nullptr;  // idle and "Running"
    AnalyticsProxy* analytics = nullptr;
    CatController* cat = nullptr;
    DoorPassed* doorTrigger = nullptr;
    std::shared_ptr<PlayersDB> players;
    std::shared_ptr<RunTally> tally;
    MenuStateLogic* menu = nullptr;
    PlayingStateLogic* playing = nullptr;
    IdleStateLogic* idle = nullptr;
    RunningStateLogic* running = nullptr;
    PauseStateLogic* pause = nullptr;
    GameOverStateLogic* gameOver = nullptr;
    Tutorial* tutorial = nullptr;  // the modes and hints, on the controller's object
    platform::Button* playButton = nullptr;
    platform::Button* pauseButton = nullptr;
    platform::Button* resumeButton = nullptr;
    platform::Button* leaderboardButton = nullptr;  // on the menu's main page
    platform::Text* countdownText = nullptr;
    ProgressParts progress;  // between runs: items, levels, tasks, the player's data
    OnlineParts online;
    Rainbow* rainbow = nullptr;  // the cat's rainbow trail
};

// `loadPlayerData` false leaves the player's data unloaded (LoadPlayerData later).
MainScene BuildMainScene(platform::Scene& scene, platform::ObjectPool& pool,
                         const content::GameContent& content, bool loadPlayerData = true);

// The cat's animators from the content's cat animations: the body's drives its unit's
// "state", the head's follows it. The unit, or null when the content has none.
UnitAnimator* AnimateCat(const content::GameContent& content, platform::SpriteRenderer& body,
                         platform::SpriteRenderer& head, CatController& cat);

}  // namespace game::scene
