/*
 * The end of a run and a service connection both lead to SaveToBackend, which gathers the stored
 * texts and hands them over in one call.
 */
#include "data/BackendSync.h"

#include <map>
#include <string>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/NetworkServiceManager.h"
#include "data/PlayfabHelper.h"
#include "platform/prefs/Preferences.h"

namespace game {

void BackendSync::OnCreate() {
    subscriptions += GameBus::SubscribeTo(GameController::MSGGameEnded,
                                          [this](const BaseMessage&) { SaveToBackend(); });
    subscriptions += GameBus::SubscribeTo(GameController::MSGServiceConnected,
                                          [this](const BaseMessage&) { SaveToBackend(); });
}

void BackendSync::OnDestroy() {
    subscriptions.Clear();
}

void BackendSync::SaveToBackend() {
    if (!NetworkServiceManager::IsConnected())
        return;
    std::map<std::string, std::string> data;
    for (const char* key : {"Skins", "Progress"}) {
        const std::string value = platform::Preferences::GetString(key, "");
        // An empty text is left out of the map, so it is not sent as a blank over the backend's
        // value.
        if (!value.empty())
            data[key] = value;
    }
    if (data.empty())
        return;
    // Counts writes handed to the helper, not writes confirmed by the backend.
    ++saves;
    PlayfabHelper::SetUserTitleData(data);
}

}  // namespace game
