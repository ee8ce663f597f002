#pragma once
// Every screen of the game, built into the main scene: the menu (best time, purse, hearts,
// level, play, settings, languages), the in-run display (time, hearts, run coins, boost,
// pause), pause, game over, settings, the daily welcome, the developer panel (F1), the
// loading cover, and the presenters of banners (101) and reward dialogs (102).

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game::content {
class GameContent;
}

namespace game::scene {

struct MainScene;

void BuildRunScreens(platform::Scene& scene, const content::GameContent& content, MainScene& out,
                     platform::GameObject& menuState, platform::GameObject& idleState,
                     platform::GameObject& runningState, platform::GameObject& pauseState,
                     platform::GameObject& gameOverState, platform::GameObject& playingState);

}  // namespace game::scene
