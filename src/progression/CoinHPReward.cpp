/*
 * Adds coins or maximum health to the profile and remembers the amount given, which later picks
 * the dialog's phrase.
 */
#include "progression/CoinHPReward.h"

#include <algorithm>

#include "analytics/AnalyticsProxy.h"
#include "core/GameController.h"

namespace game {

void CoinHPReward::ClaimReward(GameController& controller) {
    lastGranted = 0;
    CatProfile& profile = controller.Profile();
    AnalyticsProxy* analytics = AnalyticsProxy::Current();
    if (Type == ContOrHPType::Coins) {
        profile.AddCoins(Value);
        lastGranted = Value;
        if (analytics)
            analytics->ItemAcquired(AcquisitionType::Soft, "level up", Value, "coins");
    } else if (Type == ContOrHPType::HP) {
        const int before = profile.MaxHP();
        // With a ceiling of 9, a cat at 8 offered 3 gets 1; a negative Value gives 0.
        const int fits = std::clamp(Value, 0, CatProfile::MaxHPLimit - before);
        if (fits > 0)
            profile.SetMaxHP(before + fits);
        // Read back from the profile, so the reported amount is the real change.
        lastGranted = profile.MaxHP() - before;
        if (analytics && lastGranted > 0)
            analytics->ItemAcquired(AcquisitionType::Soft, "level up", lastGranted, "hp");
    }
}

const std::string& CoinHPReward::ClaimedMessageCode() const {
    // Meaningful after a claim: 1 granted out of 3 selects the ceiling phrase.
    if (Type == ContOrHPType::HP && lastGranted < Value)
        return CeilingMessageCode;
    return MessageCode;
}

}  // namespace game
