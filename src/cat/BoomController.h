#pragma once
// The explosion shown where a fatal hit happened. Its look is a cosmetic item: the bought
// look replaces the animator's clips. Its animator plays on real time (the world is frozen
// after a fatal hit) and starts in "empty"; the fatal hit sets its trigger "boom". The
// clips' events call PlaySound(id) with the index of a sound.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cat/ICatHitEffect.h"
#include "cat/IOneShotPlayer.h"
#include "core/InterfaceRef.h"
#include "platform/anim/AnimationOverrideSet.h"
#include "platform/anim/Animator.h"
#include "platform/events/EventConnection.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "store/PurchasableItemsListener.h"

namespace game {

class BoomController : public PurchasableItemsListener {
public:
    int animId = -1;  // not read
    std::vector<std::string> clips;
    platform::Handle<platform::SpriteRenderer> body;
    InterfaceRef<IOneShotPlayer> audioSrc;
    // The looks of the explosion items, by item name: the override of an active one is used.
    std::map<std::string, std::shared_ptr<const platform::AnimationOverrideSet>, std::less<>> looks;

    // Moves the explosion to the point (world position).
    void Boom(platform::Vec3 point);
    // Back to "empty", nothing shown.
    void Reset();
    // Plays clips[id] once; logs "Audio src or clip is lost" without a source or clip.
    void PlaySound(int id);
    void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) override;

    platform::Animator* Anim() const { return anim.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Handle<platform::Animator> anim;
    platform::EventConnection hitConnection;
    std::string activeLook;
};

}  // namespace game
