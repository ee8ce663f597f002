/*
 * Builds one crossing under an enemy room's door: a parent centred on the room, holding two side
 * markers and a row of up to three dogs. Positions, sizes, breeds and sound come from the
 * content's crossing settings, with fallbacks for sizes and breed. The row's list of enemies is
 * filled first, and the EnemyCrossing added at the end ties the row and the markers together.
 */
#include "scene/main/CrossingRecipes.h"

#include <string>

#include "cat/EnemyContainer.h"
#include "cat/EnemyCrossing.h"
#include "cat/EnemyProximitySensor.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpriteLookup.h"
#include "scene/content/GameContent.h"
#include "scene/main/PickupRecipes.h"

namespace game::scene {

void BuildCrossing(platform::GameObject& enemyDoor, float doorX, int order,
                   const content::GameContent& content) {
    const auto& c = content.pickups.crossing;
    platform::Scene& scene = enemyDoor.scene();
    platform::GameObject& crossingObject = scene.CreateObject("crossing", &enemyDoor);
    // Cancels the door's own offset: for a door 0.6 right of the room's middle, a local x of -0.6
    // brings the crossing back to the middle.
    crossingObject.transform().SetLocalPosition({-doorX, 0.0f, 0.0f});
    platform::GameObject& start = scene.CreateObject("start", &crossingObject);
    start.transform().SetLocalPosition({c.start, 0.0f, 0.0f});
    platform::GameObject& end = scene.CreateObject("end", &crossingObject);
    end.transform().SetLocalPosition({c.end, 0.0f, 0.0f});
    platform::GameObject& rowObject = scene.CreateObject("enemies", &crossingObject);
    // The row begins on the start marker. Both have the same parent, so the local position can be
    // copied unchanged.
    rowObject.transform().SetLocalPosition(start.transform().LocalPosition());
    auto& row = rowObject.AddComponent<EnemyContainer>();
    const platform::Vec2 size = c.dogSize.size() >= 2 ? platform::Vec2{c.dogSize[0], c.dogSize[1]}
                                                      : platform::Vec2{0.3f, 0.18f};
    const platform::Vec2 box = c.collider.size() >= 2 ? platform::Vec2{c.collider[0], c.collider[1]}
                                                      : platform::Vec2{0.22f, 0.1f};
    // Fewer than three slots give fewer dogs, and slots past the third are ignored.
    for (std::size_t i = 0; i < c.slots.size() && i < 3; ++i) {
        platform::GameObject& dog = scene.CreateObject("dog_" + std::to_string(i), &rowObject);
        dog.SetTag("Enemy");
        dog.transform().SetLocalPosition({c.slots[i], 0.0f, 0.0f});
        dog.AddComponent<platform::BoxCollider>(box).SetTrigger(true);
        platform::GameObject& picture = scene.CreateObject("dog", &dog);
        auto& sr = picture.AddComponent<platform::SpriteRenderer>();
        // Breeds repeat when there are fewer than dogs: with two breeds, dogs 0, 1 and 2 get
        // breeds 0, 1 and 0. The empty test also keeps the modulo from dividing by zero.
        const std::string breed = c.breeds.empty() ? "beagle" : c.breeds[i % c.breeds.size()];
        sr.SetSprite(FindSprite("Dogs/" + breed + "_cross_0"));
        sr.SetSize(size);
        sr.SetSortingOrder(order);
        auto& animator = picture.AddComponent<platform::Animator>();
        animator.SetAnimationSet(DogAnimations(breed, c.fps, "cross"));
        // The close-call sensor comes with the copy, not on the dog's first crossing.
        dog.AddComponent<EnemyProximitySensor>().ProximityDistance =
            EnemyContainer::kSensorDistance;
        row.enemies.emplace_back(&dog);
    }
    auto& crossing = crossingObject.AddComponent<EnemyCrossing>();
    crossing.enemiesTransform = &row;
    crossing.start = &start;
    crossing.end = &end;
    crossing.movingSound = c.movingSound;
}

}  // namespace game::scene
