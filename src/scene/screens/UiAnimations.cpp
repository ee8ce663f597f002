/*
 * Builds each look into one animation set definition, with a trigger, a clip, a state and an
 * any-state transition that share the look's name, then hands the definition to
 * AnimationSet::Create.
 */
#include "scene/screens/UiAnimations.h"

#include "platform/log/Log.h"
#include "scene/SpriteLookup.h"

namespace game::scene::screens {

std::shared_ptr<const platform::AnimationSet> TriggeredLooks(
    const std::vector<UiLook>& looks, const platform::SpriteLookup& pictures) {
    platform::AnimationSetDefinition def;
    for (const UiLook& look : looks) {
        def.parameters.push_back({look.name, platform::AnimatorParameterType::Trigger, 0});
        platform::AnimationClip clip;
        clip.name = look.name;
        clip.fps = look.fps;
        clip.loop = look.loop;
        // A picture that is not found still adds its null frame, so the look keeps its length and
        // timing.
        for (const std::string& picture : look.pictures)
            clip.frames.push_back(pictures ? pictures(picture) : FindSprite(picture));
        def.clips.push_back(std::move(clip));
        def.states.push_back({look.name, look.name, 1.0f});
        platform::AnimatorTransition enter;
        enter.from = platform::AnimatorTransition::kAnyState;
        enter.to = look.name;
        enter.conditions = {{look.name, platform::AnimatorConditionMode::Trigger, 0}};
        enter.canTransitionToSelf = true;
        def.transitions.push_back(std::move(enter));
        if (!look.next.empty()) {
            // Without a condition, reaching the end of the clip is enough: three pictures at the
            // default 4 fps pass on to the next look after 0.75 s.
            platform::AnimatorTransition after;
            after.from = look.name;
            after.to = look.next;
            after.exitTime = 1.0f;
            def.transitions.push_back(std::move(after));
        }
    }
    platform::JsonReadResult errors;
    auto set = platform::AnimationSet::Create(std::move(def), errors);
    // Problems are only logged, and the caller gets whatever Create returned.
    for (const std::string& e : errors.Errors())
        platform::Log::Error("Screen animation: " + e);
    return set;
}

}  // namespace game::scene::screens
