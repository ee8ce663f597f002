/*
 * Creates the networking components on one new object and wires them to what the screens left in
 * main.online. It fills a copy and returns it, so the caller has to store the result. The
 * analytics wiring reads main.analytics, main.players and main.controller, which must be set
 * before the call.
 */
#include "scene/main/OnlineParts.h"

#include "analytics/AnalyticsProxy.h"
#include "core/GameController.h"
#include "data/BackendSync.h"
#include "data/LeaderboardInterface.h"
#include "data/NetworkServiceManager.h"
#include "data/ReconnectionManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "scene/main/MainScene.h"

namespace game::scene {

OnlineParts BuildOnlineParts(platform::Scene& scene, MainScene& main) {
    OnlineParts out = main.online;
    platform::GameObject& object = scene.CreateObject("NetworkServiceManager");
    out.network = &object.AddComponent<NetworkServiceManager>();
    out.network->ConnectOnStart = true;
    out.reconnection = &object.AddComponent<ReconnectionManager>();
    out.reconnection->ReconnectionUI = out.overlay;
    out.sync = &object.AddComponent<BackendSync>();
    if (out.leaderboard == nullptr)  // a scene without the leaderboard screen
        out.leaderboard = &scene.CreateObject("Leaderboard").AddComponent<LeaderboardInterface>();
    // Without a controller the player database is still handed over; only the coin counter is left
    // alone.
    if (main.analytics != nullptr) {
        main.analytics->playersDB = main.players.get();
        if (main.controller != nullptr)
            main.analytics->coins = main.controller->Profile().Coins().get();
    }
    return out;
}

}  // namespace game::scene
