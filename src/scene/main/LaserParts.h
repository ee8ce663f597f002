#pragma once
// The laser pointer of the main scene's cat: the dot a distance ahead of the cat (a child of
// it), the chain of fading trail sprites behind the dot (at the scene's root, so they lag in
// world space), and the cat's body and head turning toward the dot. The run states park,
// show and hide it.

namespace game::content {
class GameContent;
}

namespace game::scene {

struct MainScene;

// After the cat and the run states are built.
void BuildLaserParts(MainScene& out, const content::GameContent& content);

}  // namespace game::scene
