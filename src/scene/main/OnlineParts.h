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
};

OnlineParts BuildOnlineParts(platform::Scene& scene, MainScene& main);

}  // namespace game::scene
