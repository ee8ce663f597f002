#include "scene/main/ScriptedPlayer.h"

#include "cat/CatController.h"
#include "core/GameController.h"
#include "platform/input/ScriptedInput.h"
#include "platform/state/StateMachine.h"
#include "scene/main/MainScene.h"
#include "world/Room.h"

namespace game::scene {

void ScriptedPlayer::OnUpdate() {
    if (input == nullptr || main == nullptr || main->states == nullptr)
        return;
    const std::string_view top = main->states->CurrentStateName();
    const std::string_view inner =
        main->playingStates != nullptr ? main->playingStates->CurrentStateName() : "";
    if (top == "Menu" || (top == "Playing" && inner == "Idle")) {
        Tap();
    } else if (top == "Playing" && inner == "Running") {
        Steer();
    } else {
        Release();
    }
}

void ScriptedPlayer::Release() {
    if (held)
        input->PointerUp();
    held = false;
}

void ScriptedPlayer::Tap() {
    // Down one frame, up the next: each press is a new tap.
    if (held) {
        Release();
        return;
    }
    const platform::ScreenSize s = input->Screen();
    input->PointerDown({static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f});
    held = true;
}

void ScriptedPlayer::Steer() {
    const Room* room = main->controller != nullptr ? main->controller->CurrentRoom() : nullptr;
    const Wall* wall = room != nullptr ? room->GetWall() : nullptr;
    if (wall == nullptr || main->cat == nullptr) {
        Release();
        return;
    }
    int slot = room->RoomExitPos();
    if (slot == DoorId::ForkNarrow || slot == DoorId::ForkWide) {
        if (lastFork.Get() != room) {
            lastFork = const_cast<Room*>(room);
            takeLeft = !takeLeft;
        }
        slot = takeLeft ? DoorId::ForkLeftExit : DoorId::ForkRightExit;
    }
    const float l = static_cast<float>(wall->DoorLPos(slot));
    const float w = static_cast<float>(wall->DoorWidth(slot));
    const float target = room->transform().Position().x + (l + w * 0.5f) * room->tileSize -
                         Room::kColumns * room->tileSize * 0.5f;
    const platform::ScreenSize s = input->Screen();
    const bool right = main->cat->transform().Position().x < target;
    const platform::Vec2 finger{static_cast<float>(s.width) * (right ? 0.75f : 0.25f),
                                static_cast<float>(s.height) * 0.3f};
    if (held) {
        input->MovePointer(finger);
    } else {
        input->PointerDown(finger);
        held = true;
    }
}

}  // namespace game::scene
