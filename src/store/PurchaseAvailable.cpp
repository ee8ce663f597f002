/*
 * Compares the coin balance with the threshold on enable and on each reported change, and starts
 * or cancels the tween to match. The blinking flag mirrors the tween, so the tween's stop
 * callbacks must reset it.
 */
#include "store/PurchaseAvailable.h"

#include "platform/object/GameObject.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenEngine.h"

namespace game {

platform::UiImage* PurchaseAvailable::Plus() const {
    return gameObject().GetComponent<platform::UiImage>();
}

void PurchaseAvailable::OnEnable() {
    Check();
}

void PurchaseAvailable::OnStart() {
    if (coins)
        coinsChanged = coins->OnVariableChange.Connect([this](int, int) { Check(); });
}

void PurchaseAvailable::OnDestroy() {
    coinsChanged.Release();
    // The tween writes through a bare pointer to the image, so it must not outlive it.
    if (platform::UiImage* plus = Plus())
        platform::TweenEngine::Main().Cancel(plus);
}

void PurchaseAvailable::Check() {
    platform::UiImage* plus = Plus();
    if (plus == nullptr || !coins)
        return;
    // At exactly 100 coins with a threshold of 100 there is no blink; it starts at 101.
    if (coins->Value() <= thresholdCoins) {
        platform::TweenEngine::Main().Cancel(plus);
        blinking = false;
        return;
    }
    // One blink is enough however often the balance changes.
    if (blinking)
        return;
    blinking = true;
    const platform::Handle<PurchaseAvailable> self(this);
    const auto stopped = [self] {
        if (PurchaseAvailable* p = self.Get())
            p->blinking = false;
    };
    platform::TweenEngine::Main()
        .TweenColor(plus, start, end, blinkPeriod, [plus](platform::Color c) { plus->color = c; })
        .SetLoop(platform::LoopType::PingPong)
        .SetRealTime()
        .OnStop(stopped)
        .OnComplete(stopped);
}

}  // namespace game
