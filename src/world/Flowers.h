#pragma once
// The flowers running effect, a cosmetic item: petals stream from the particle system on
// this object while the item is on, as fast as the run goes (emissionSpeed x the
// controller's Multiplier() x InternalMultiplier()), and stop while the run is frozen.

#include "platform/object/Object.h"
#include "platform/particles/ParticleSystem.h"
#include "store/PurchasableItemsListener.h"

namespace game {

class GameController;

class Flowers : public PurchasableItemsListener {
public:
    float emissionSpeed = 1.0f;

    bool Active() const { return active; }
    void OnActiveStatusEventRaised(bool isActive, const PurchasableItem& item) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    platform::Handle<platform::ParticleSystem> ps;
    platform::Handle<GameController> gc;
    bool active = false;
};

}  // namespace game
