#pragma once
// The online half of the main scene: the network service manager (which starts the
// background login before the first frame), the reconnection manager, the leaderboard
// logic and the backend copy of the player's data. The screens that show the leaderboard
// and the reconnection overlay plug in through ILeaderboardContent and
// IReconnectionOverlay.

namespace platform {
class Scene;
}

namespace game {
class BackendSync;
class IReconnectionOverlay;
class LeaderboardInterface;
class NetworkServiceManager;
class ReconnectionManager;
}  // namespace game

namespace game::scene {

struct MainScene;

struct OnlineParts {
    NetworkServiceManager* network = nullptr;
    ReconnectionManager* reconnection = nullptr;
    LeaderboardInterface* leaderboard = nullptr;
    BackendSync* sync = nullptr;
    IReconnectionOverlay* overlay = nullptr;  // the screens' "connecting" overlay
};

// Takes up what the screens already put in main.online (the leaderboard logic of their
// screen, the overlay) and makes the rest.
OnlineParts BuildOnlineParts(platform::Scene& scene, MainScene& main);

}  // namespace game::scene
