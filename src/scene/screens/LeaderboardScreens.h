#pragma once
// The leaderboard screen and the reconnection overlay: a menu page ("Leaderboard") with
// one row per player (place, cat, name, best time; the player's own row highlighted), what
// it says while loading, offline, after a failure and for an empty board, the button on
// the main page that opens it (through the connection check) and its back button; and the
// "connecting" overlay on a canvas of its own, above every screen.

namespace platform {
class GameObject;
}

namespace game::scene {
struct MainScene;
}

namespace game::scene::screens {

// The page joins the machine of `menuState` (made by the profile window), its window goes
// under `menuScreen` and its button on `mainPage`. The leaderboard logic and the overlay
// are put in out.online, where the online parts take them up.
void BuildLeaderboardScreens(platform::GameObject& menuState, platform::GameObject& menuScreen,
                             platform::GameObject& mainPage, MainScene& out);

}  // namespace game::scene::screens
