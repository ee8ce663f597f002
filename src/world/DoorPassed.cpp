#include "world/DoorPassed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cat/CatController.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "world/Room.h"
#include "world/Wall.h"

namespace game {
namespace {

std::int32_t ClampOrder(std::int64_t order) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        order, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void SetOrder(const platform::Handle<platform::SpriteRenderer>& sr, std::int64_t order) {
    if (platform::SpriteRenderer* r = sr.Get())
        r->SetSortingOrder(ClampOrder(order));
}

}  // namespace

void DoorPassed::OnCreate() {
    if (platform::GameObject* o = scene().FindWithTag("GameController")) {
        gc = o->GetComponent<GameController>();
        state = o->GetComponent<platform::StateMachine>();
    }
    cat = gameObject().GetComponentInParent<CatController>(true);
}

std::int64_t DoorPassed::CatDepth() const {
    const GameController* controller = gc.Get();
    const Room* room = controller != nullptr ? controller->CurrentRoom() : nullptr;
    const platform::SpriteRenderer* b = body.Get();
    if (room == nullptr || b == nullptr || room->InstanceLength() <= 0)
        return 0;
    const platform::Bounds bounds = room->RoomBounds();
    const float h = (bounds.Max().y - bounds.Min().y) / static_cast<float>(room->InstanceLength());
    if (!(h > 0.0f))
        return room->RoomDepth() + depthShift;
    const auto rows =
        static_cast<std::int64_t>(std::ceil((bounds.Max().y - b->transform().Position().y) / h));
    return rows + room->RoomDepth() + depthShift;
}

bool DoorPassed::PastTheWall(const Room& room) const {
    const Wall* wall = room.GetWall();
    if (wall == nullptr)
        return false;
    // Where things are now rather than where the last contact phase saw them, so a cat
    // put somewhere else (a new run) is judged where it stands. Nothing here is scaled.
    float top = wall->transform().Position().y;
    const int exit = room.RoomExitPos();
    if (exit >= 0 && exit < static_cast<int>(wall->doors.size())) {
        if (const Door* door = wall->doors[static_cast<std::size_t>(exit)].Get()) {
            if (const auto* band = door->gameObject().GetComponent<platform::BoxCollider>())
                top = door->transform().Position().y + band->Offset().y + band->Size().y * 0.5f;
        }
    }
    float bottom = transform().Position().y;
    if (const auto* self = gameObject().GetComponent<platform::CircleCollider>())
        bottom += self->Offset().y - self->Radius();
    return bottom > top;
}

void DoorPassed::OnUpdate() {
    const GameController* controller = gc.Get();
    Room* room = controller != nullptr ? controller->CurrentRoom() : nullptr;
    if (room == nullptr || !room->gameObject().ActiveInHierarchy())
        return;
    // Wholly above the door band of the room it is in, so it went past the wall without
    // touching the door: it ran into the wall beside the door.
    if (CatController* theCat = cat.Get();
        theCat != nullptr && theCat->State() == CatState::RUNNING && PastTheWall(*room)) {
        platform::Log::Info("DoorPassed: the cat ran into the wall of '" +
                            room->gameObject().Name() + "'");
        theCat->CrashInto(&room->GetWall()->gameObject());
    }
    const std::int64_t d = CatDepth();
    SetOrder(shadow, d + 1);
    SetOrder(head, d + 2);
    SetOrder(body, d + 3);
    for (const auto& t : trail)
        SetOrder(t, d + 3);
    SetOrder(faceAdd, d + 4);
}

void DoorPassed::OnTriggerEnter(platform::Collider& other) {
    platform::Log::Info("Door Collider hit");
    platform::GameObject& o = other.gameObject();
    if (o.CompareTag("Door")) {
        PassDoor(o);
    } else if (o.CompareTag("predoor")) {
        EnterPredoor(o);
    }
}

void DoorPassed::PassDoor(platform::GameObject& door) {
    GameController* controller = gc.Get();
    Room* r = door.GetComponentInParent<Room>();
    if (controller == nullptr || r == nullptr)
        return;
    // Only the way out of the room the cat is in counts. The trigger touches a door again
    // when the cat steers out of it and back while still in the doorway, and it may brush
    // the door of a room beside its own: passing those would move the cat (and its limits)
    // into a room it is not in.
    if (r != controller->CurrentRoom())
        return;
    Room* c = r->GetChildAtExitPos(transform().Position());
    if (c == nullptr) {
        platform::Log::Warning("DoorPassed: no room beyond the door of '" + r->gameObject().Name() +
                               "'");
        return;
    }
    if (CatController* theCat = cat.Get())
        theCat->FollowRoom(c->transform().Position().x);
    platform::Log::Info("Publish room oassed");
    GameBus::Publish(this, GameController::MSGRoomPassed,
                     platform::Handle<Room>(controller->CurrentRoom()));
    controller->SetCurrentRoom(c);
}

void DoorPassed::EnterPredoor(platform::GameObject& area) {
    platform::GameObject* parent = area.Parent();
    Room* r = parent != nullptr ? parent->GetComponent<Room>() : nullptr;
    platform::Camera* camera = platform::Camera::Main();
    const platform::StateMachine* machine = state.Get();
    if (r == nullptr || camera == nullptr || transitioning)
        return;
    if (machine != nullptr && machine->IsDefaultStateActive())
        return;
    platform::Transform& cam = camera->transform();
    const platform::Vec3 from = cam.Position();
    const float x = r->transform().Position().x;
    if (x == from.x || !r->gameObject().ActiveInHierarchy())
        return;
    transitioning = true;
    panCamera = &camera->gameObject();
    panFrom = from.x;
    panTo = x;
    // The pan's progress is eased by cameraDamp here rather than by the tween, so that no
    // curve is copied per pan; the tween still targets the camera's transform, so halting
    // the camera's tweens stops it.
    const platform::Handle<DoorPassed> self(this);
    platform::TweenEngine::Main()
        .TweenFloat(platform::TransformTweens::Target(cam), 0.0f, 1.0f, 1.0f,
                    [self](float t) {
                        if (DoorPassed* d = self.Get())
                            d->PanTo(t);
                    })
        .SetName("camera-pan")
        .OnComplete([self] {
            if (DoorPassed* d = self.Get())
                d->transitioning = false;
        })
        .OnStop([self] {
            if (DoorPassed* d = self.Get())
                d->transitioning = false;
        });
}

void DoorPassed::PanTo(float progress) {
    platform::GameObject* camera = panCamera.Get();
    if (camera == nullptr)
        return;
    const float eased = cameraDamp.Empty() ? progress : cameraDamp.Evaluate(progress);
    platform::Vec3 p = camera->transform().Position();
    p.x = panFrom + (panTo - panFrom) * eased;
    camera->transform().SetPosition(p);
}

}  // namespace game
