/*
 * Turns a cat-hit event into the animator trigger "boom"; the events in the animation then come
 * back to PlaySound with a clip index. The hit connection lives from OnEnable to OnDisable, while
 * the animator found in OnCreate is kept for good. Item activation swaps the animator's override
 * set independently of any hit.
 */
#include "cat/BoomController.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

void BoomController::OnCreate() {
    // The listener's set-up first: without it the explosion never hears its item.
    PurchasableItemsListener::OnCreate();
    if (auto* a = gameObject().GetComponent<platform::Animator>()) {
        anim = a;
        a->SetUpdateMode(platform::TimeMode::Unscaled);
        a->RegisterAnimationEvent(
            "PlaySound", [this](const platform::AnimationEvent& e) { PlaySound(e.intParameter); },
            this);
    }
}

void BoomController::OnEnable() {
    // The search starts at the parent, so a hit effect on a sibling object is found too; an object
    // without a parent searches itself and below.
    const platform::GameObject* root = gameObject().Parent();
    if (root == nullptr)
        root = &gameObject();
    if (auto hit = InterfaceRef<ICatHitEffect>::InChildren(*root)) {
        hitConnection = hit->CatHitEvent().Connect([this](platform::GameObject*) {
            if (platform::Animator* a = anim.Get())
                a->SetTrigger("boom");
        });
    }
}

void BoomController::OnDisable() {
    hitConnection.Release();
}

void BoomController::Boom(platform::Vec3 point) {
    transform().SetPosition(point);
}

void BoomController::Reset() {
    if (platform::Animator* a = anim.Get()) {
        // The trigger is cleared before "empty" plays, since a "boom" still waiting could start
        // the explosion again from there.
        a->ResetTrigger("boom");
        a->Play("empty");
    }
    // "empty" leaves the picture alone: the last frame of an explosion must not stay.
    if (platform::SpriteRenderer* sr = body.Get())
        sr->SetSprite(nullptr);
}

void BoomController::PlaySound(int id) {
    IOneShotPlayer* source = audioSrc.Get();
    // The range tests stand before the lookup in clips, so a negative or too large id from an
    // animation event ends in the log line.
    if (source == nullptr || id < 0 || static_cast<std::size_t>(id) >= clips.size() ||
        clips[static_cast<std::size_t>(id)].empty()) {
        platform::Log::Error("Audio src or clip is lost");
        return;
    }
    source->PlayOneShot(clips[static_cast<std::size_t>(id)]);
}

void BoomController::OnActiveStatusEventRaised(bool active, const PurchasableItem& item) {
    PurchasableItemsListener::OnActiveStatusEventRaised(active, item);
    platform::Animator* a = anim.Get();
    if (a == nullptr)
        return;
    if (active) {
        const auto it = looks.find(item.prefName);
        if (it != looks.end() && it->second) {
            a->SetOverrideSet(it->second);
            activeLook = item.prefName;
        }
    } else if (item.prefName == activeLook) {
        // Only the item whose look is in use may remove it. If B is activated before A is
        // deactivated, activeLook is already B, and the late message for A changes nothing.
        a->SetOverrideSet(nullptr);
        activeLook.clear();
    }
}

}  // namespace game
