/*
 * Extends the consumable steps with a box that opens and releases its content. ConsumeEffect opens
 * it, which changes the picture and publishes the message; EnableEffect then spawns the content
 * from the pool. Close undoes the opening whenever the box is enabled or spawned. The sender must
 * run ConsumeEffect first, because the content's draw order is based on the already lowered box.
 */
#include "pickups/BoxShell.h"

#include "core/GameBus.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace game {

void BoxShell::OnCreate() {
    Consumable::OnCreate();
    if (!sr)
        sr = gameObject().GetComponentInChildren<platform::SpriteRenderer>(true);
    if (!closed) {
        if (const platform::SpriteRenderer* r = sr.Get())
            closed = r->GetSprite();
    }
    openedMessage = BaseMessage::Create(this, MSGBoxOpened, MSGBoxStruct{content});
}

void BoxShell::OnEnable() {
    Close();
}

void BoxShell::OnSpawn() {
    Close();
}

// The full reset: the base state comes back first, then the closed picture replaces the one the
// base restored. SpawnEffect alone would leave isOpened as it was.
void BoxShell::Close() {
    SpawnEffect();
    if (platform::SpriteRenderer* r = sr.Get())
        r->SetSprite(closed);
    isOpened = false;
}

void BoxShell::SpawnEffect() {
    Consumable::SpawnEffect();
}

void BoxShell::ConsumeEffect(platform::GameObject& context) {
    Consumable::ConsumeEffect(context);
    OnOpen();
}

void BoxShell::OnOpen() {
    // One message per opening: further calls do nothing until Close clears the flag.
    if (isOpened)
        return;
    isOpened = true;
    if (platform::SpriteRenderer* r = sr.Get()) {
        r->SetSprite(opened);
        r->SetSortingOrder(r->SortingOrder() - 2);
    }
    // The payload is written in place: its text keeps its capacity, the message its storage.
    if (auto* payload = std::any_cast<MSGBoxStruct>(&openedMessage.data))
        payload->content = content;
    else
        openedMessage.data = MSGBoxStruct{content};
    openedMessage.sender = this;
    openedMessage.id = MSGBoxOpened;
    GameBus::Publish(openedMessage);
}

void BoxShell::EnableEffect(platform::GameObject& context) {
    // The base step takes the box out of its room; the content goes where the box stood.
    platform::GameObject* room = gameObject().Parent();
    // Both positions are read before the base step, because with a positive duration that step
    // removes the parent and the local position would no longer refer to the room.
    const platform::Vec3 local = transform().LocalPosition();
    const platform::Vec3 world = transform().Position();
    Consumable::EnableEffect(context);
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    platform::GameObject* spawned =
        pool != nullptr && !content.empty() ? pool->Spawn(content, world, 0.0f, room) : nullptr;
    // Empty content, a missing pool and a failed spawn all end here; the box itself stays
    // consumed.
    if (spawned == nullptr) {
        platform::Log::Error("could not spawn box content");
        return;
    }
    const platform::SpriteRenderer* own = sr.Get();
    // Opening took 2 off the order, so a box at 10 is now at 8 and its content is drawn at 10.
    if (auto* first = spawned->GetComponentInChildren<platform::SpriteRenderer>(true);
        first != nullptr && own != nullptr)
        first->SetSortingOrder(own->SortingOrder() + 2);
    spawned->transform().SetLocalPosition(local + platform::Vec3{0.0f, 0.05f, 0.0f});
}

}  // namespace game
