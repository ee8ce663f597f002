#pragma once
// The crossing of an enemy room, built into the room's template: on the dog's door (which
// the room puts on the dog's lane), centred on the room, the two sides and the row of three
// dog slots. Each slot is tagged "Enemy", with a box trigger and its running picture on a
// child (what the close-call sensor measures from).

namespace platform {
class GameObject;
}

namespace game::content {
class GameContent;
}

namespace game::scene {

// doorX: the door's x from the room's middle. order: the dogs' draw order in the template.
void BuildCrossing(platform::GameObject& enemyDoor, float doorX, int order,
                   const content::GameContent& content);

}  // namespace game::scene
