#pragma once
// Animation sets for the screens' pictures, made in code: each look is a state whose clip
// plays its pictures, entered from any state by the trigger of the same name (firing it
// again restarts the look). The first look is the default. Pictures come from the sprite
// library by name (null, a blank frame, where no art is loaded).

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSet.h"
#include "platform/anim/AnimationSetLoader.h"

namespace game::scene::screens {

struct UiLook {
    std::string name;                   // the state and its trigger
    std::vector<std::string> pictures;  // sprite names, in order
    float fps = 4.0f;
    bool loop = true;
    std::string next;  // a one-shot look goes on to this look when it ends (empty: stays)
};

// Pictures by name from `pictures`, the sprite library when unset.
std::shared_ptr<const platform::AnimationSet> TriggeredLooks(
    const std::vector<UiLook>& looks, const platform::SpriteLookup& pictures = {});

}  // namespace game::scene::screens
