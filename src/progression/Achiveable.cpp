/*
 * Carries a goal from progress to payout: ApplyProgress saves and calls FinishTask on reaching the
 * maximum, and CollectReward pays separately, on request.
 */
#include "progression/Achiveable.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "progression/BaseReward.h"

namespace game {

void Achiveable::Initialize(GameController* controller) {
    gameController = controller;
    collected = false;
}

void Achiveable::CollectReward() {
    if (collected)
        return;
    // Set before paying, so a collect triggered by the claim or its message is refused.
    collected = true;
    ApplyReward();
}

void Achiveable::ApplyReward() {
    ApplyReward(gameController.Get());
}

void Achiveable::ApplyReward(GameController* controller) {
    BaseReward* reward = Reward.Get();
    if (reward == nullptr || controller == nullptr)
        return;
    // The claim must come before the message, because ClaimedMessageCode can depend on what was
    // just given.
    reward->ClaimReward(*controller);
    GameBus::Publish(BaseMessage::CreateMessageBox(this, BaseMessage::MSGNotificationDialog,
                                                   reward->Icon, reward->ClaimedMessageCode(),
                                                   reward->CaptionCode, {}));
}

void Achiveable::ApplyProgress(int progressValue) {
    if (Finished())
        return;
    // Summed in 64 bits so the addition cannot overflow. The result is not capped at the maximum:
    // 3 of 5 plus 4 stores 7.
    const std::int64_t sum = static_cast<std::int64_t>(Progress) + progressValue;
    Progress = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    SaveProgress();
    if (Finished())
        FinishTask();
}

void Achiveable::ResetProgress() {
    // Leaves the collected flag alone, so a reset does not allow a second payout.
    Progress = 0;
    SaveProgress();
}

}  // namespace game
