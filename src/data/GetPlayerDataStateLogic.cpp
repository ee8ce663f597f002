/*
 * Drives the start-up load as a straight sequence of calls on other classes; the only state it
 * changes itself is the static flag, which Load raises once the data step is over.
 */
#include "data/GetPlayerDataStateLogic.h"

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/ServiceDataManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/state/StateMachine.h"
#include "progression/DailyTaskManager.h"
#include "store/GameStore.h"

namespace game {

void GetPlayerDataStateLogic::OnCreate() {
    MSGPlayerDataLoaded = false;
}

void GetPlayerDataStateLogic::OnDestroy() {
    MSGPlayerDataLoaded = false;
}

void GetPlayerDataStateLogic::Load(platform::StateMachine* machine) {
    GameStore::InitializeStore();
    // A missing manager does not stop the sequence: the flag, the messages and the state switch
    // still follow.
    if (ServiceDataManager* manager = ServiceDataManager::GetDataProvider()) {
        manager->LoadLocalData();
    } else {
        platform::Log::Error(
            "GetPlayerDataStateLogic: no data provider, the stored data is not loaded");
    }
    // Raised before the messages go out, so a handler that checks the flag already sees true.
    MSGPlayerDataLoaded = true;
    GameBus::Publish(this, GameController::MSGPlayerDataLoaded);
    GameBus::Publish(this, GameController::MSGPLoginAndDataSequenceComplete);
    if (DailyTaskManager* tasks = DailyTaskManager::Current())
        tasks->Initialize();
    GameBus::Publish(this, GameController::MSGLoadComplete);
    if (machine != nullptr)
        machine->SwitchState(nextState);
}

}  // namespace game
