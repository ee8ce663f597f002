/*
 * Keeps the content hidden until the player's data is loaded, then shows it and switches off the
 * loading picture.
 */
#include "ui/LoadingAnimation.h"

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/GetPlayerDataStateLogic.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

void LoadingAnimation::OnCreate() {
    // A repeated message does no harm, as the handler only sets the same active states again.
    loaded = GameBus::SubscribeTo(GameController::MSGPlayerDataLoaded,
                                  [this](const BaseMessage&) { OnPlayerDataLoaded(); });
    if (GetPlayerDataStateLogic::MSGPlayerDataLoaded) {
        OnPlayerDataLoaded();  // the message went out before this cover existed
        return;
    }
    for (const auto& c : content)
        if (platform::GameObject* o = c.Get())
            o->SetActive(false);
}

void LoadingAnimation::OnPlayerDataLoaded() {
    // The content is shown before the picture is checked, so a missing picture costs an error in
    // the log but not the screen.
    for (const auto& c : content)
        if (platform::GameObject* o = c.Get())
            o->SetActive(true);
    platform::UiImage* image = loading.Get();
    if (image == nullptr) {
        platform::Log::Error("Missing loading image");
        return;
    }
    image->gameObject().SetActive(false);  // the picture and whatever it carries
}

}  // namespace game
