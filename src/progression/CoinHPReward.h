#pragma once
// Coins, or more maximum health. Health stops at the profile's ceiling (9): a reward that
// would pass it gives what fits, reports that amount, and announces itself with
// CeilingMessageCode instead of MessageCode.

#include <string>

#include "progression/BaseReward.h"
#include "progression/ContOrHPType.h"

namespace game {

class CoinHPReward : public BaseReward {
public:
    ContOrHPType Type = ContOrHPType::Coins;
    int Value = 0;
    std::string CeilingMessageCode = "reward_hp_ceiling";

    void ClaimReward(GameController& controller) override;
    const std::string& ClaimedMessageCode() const override;
    // What the last claim gave (health may be less than Value).
    int LastGranted() const { return lastGranted; }

private:
    int lastGranted = 0;
};

}  // namespace game
