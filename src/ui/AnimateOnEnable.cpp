/*
 * Turns an enable into one animator trigger.
 */
#include "ui/AnimateOnEnable.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

void AnimateOnEnable::OnEnable() {
    // The flag is raised even if the search fails, so a missing animator is logged once.
    if (!lookedUp) {
        lookedUp = true;
        anim = gameObject().GetComponent<platform::Animator>();
        if (!anim)
            platform::Log::Warning("AnimateOnEnable: no animator on " + gameObject().Name());
    }
    if (platform::Animator* a = anim.Get())
        a->SetTrigger(TriggerName);
}

}  // namespace game
