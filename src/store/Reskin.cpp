/*
 * Keeps one animator in the clothes of the followed items: creation settles which animator, and a
 * status event then rescans the whole item list instead of using its own arguments.
 */
#include "store/Reskin.h"

#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void Reskin::OnCreate() {
    if (!target)
        target = gameObject().GetComponent<platform::Animator>();
    PurchasableItemsListener::OnCreate();
}

void Reskin::OnActiveStatusEventRaised(bool, const PurchasableItem&) {
    platform::Animator* a = target.Get();
    if (a == nullptr)
        return;
    const auto index = static_cast<std::size_t>(part);
    std::shared_ptr<const platform::AnimationOverrideSet> chosen;
    // The loop has no break, so a later match replaces an earlier one: if items 0 and 2 both
    // qualify, item 2 is worn.
    for (const PurchasableItemPtr& item : purchasableItems) {
        const auto* sets = item ? item->AnimOverrides() : nullptr;
        if (sets == nullptr || !item->Active() || index >= sets->size() || !(*sets)[index])
            continue;
        chosen = (*sets)[index];
    }
    // A set already worn ends the work here, leaving the sprite untouched too.
    if (!chosen || chosen == a->OverrideSet())
        return;
    a->SetOverrideSet(chosen);
    // A state without a clip (the head while the cat sits) shows the part's resting
    // picture, which must be the skin's too.
    if (a->CurrentClip() == nullptr && !chosen->Replacements().empty() &&
        !chosen->Replacements().front().frames.empty()) {
        if (auto* renderer = a->gameObject().GetComponent<platform::SpriteRenderer>())
            renderer->SetSprite(chosen->Replacements().front().frames.front());
    }
}

}  // namespace game
