/*
 * Parameter writes fan out to the main animator and the followers, while state questions go to the
 * main one alone, and each update turns that one answer into a playback speed shared by all of
 * them.
 */
#include "cat/UnitAnimator.h"

#include "platform/time/Time.h"

namespace game {

void UnitAnimator::SetInteger(std::string_view parameter, int value) {
    if (platform::Animator* a = main.Get())
        a->SetInteger(parameter, value);
    for (const auto& follower : followers) {
        if (platform::Animator* a = follower.Get())
            a->SetInteger(parameter, value);
    }
}

bool UnitAnimator::IsInState(int layer, std::string_view stateName) const {
    const platform::Animator* a = main.Get();
    return layer == 0 && a != nullptr && a->IsInState(stateName);
}

// Unscaled mode takes the engine's time scale out of the animator, so the speed alone carries it:
// in the scaled state a time scale of 0.5 plays at half speed and 0 holds the pose, while other
// states play at 1.
void UnitAnimator::Pace(platform::Animator& animator, bool scaled) const {
    animator.SetUpdateMode(platform::TimeMode::Unscaled);
    animator.SetSpeed(scaled ? platform::Time::TimeScale() : 1.0f);
}

void UnitAnimator::OnUpdate() {
    // Followers are paced by the main animator's state, so a head never runs on while the
    // body holds still.
    const bool scaled = IsInState(0, scaledState);
    if (platform::Animator* a = main.Get())
        Pace(*a, scaled);
    for (const auto& follower : followers) {
        if (platform::Animator* a = follower.Get())
            Pace(*a, scaled);
    }
}

}  // namespace game
