#pragma once
// Reads animation sets and override sets from content JSON. Sprites are found by name
// through a lookup the caller gives (the texture loader's); an empty name is a blank frame.
//
// Animation set:
//   {
//     "defaultState": "catIdle",                        (optional: the first state)
//     "parameters": [ {"name": "state", "type": "int", "default": 0},
//                     {"name": "Alert", "type": "bool", "default": false},
//                     {"name": "boom", "type": "trigger"} ],
//     "clips": [ {"name": "catRun", "fps": 12, "loop": true,   (fps 12, loop true if absent)
//                 "frames": ["cat/run_0", "cat/run_1", "cat/run_2"],
//                 "events": [ {"frame": 1, "function": "Left"},
//                             {"frame": 2, "function": "PlaySound", "int": 1,
//                              "float": 0.5, "string": "x"} ]} ],
//     "states": [ {"name": "catRun"},          (plays the clip of the same name)
//                 {"name": "empty", "clip": ""},   (no clip: leaves the sprite alone)
//                 {"name": "fast", "clip": "catRun", "speed": 2} ],
//     "transitions": [ {"from": "*", "to": "catHit",            ("*": any state)
//                       "conditions": [ {"parameter": "state", "mode": "equals", "value": 2} ]},
//                      {"from": "catHit", "to": "catIdle", "exitTime": 1.0},
//                      {"from": "*", "to": "boom", "canTransitionToSelf": true,
//                       "conditions": [ {"parameter": "boom"} ]} ]
//   }
//   Condition modes: "equals", "notEquals", "greater", "less" (ints, against "value"),
//   "true", "false" (bools), "trigger" (the default).
//
// Override set:
//   { "name": "ginger",
//     "clips": [ {"name": "catRun", "frames": ["ginger/run_0", "ginger/run_1"],
//                 "fps": 10, "loop": true, "events": [...]} ] }     (fps/loop/events: optional,
//                                                                    the replaced clip's)
//
// Reading is lenient: members it does not know are ignored, missing ones take the defaults
// above, a member of the wrong kind keeps its default and adds an error naming its path
// ("clips[0].fps: expected a number, got a string"). After reading, the set is built by
// AnimationSet::Create, which drops or repairs faulty parts with one error each. An unknown
// parameter type or condition mode drops that parameter or transition; a sprite the lookup
// does not know stays a blank frame. Errors of a file start with its path. Text that is not
// JSON, or a set that ends up with no state, gives no value.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/anim/AnimationLoad.h"
#include "platform/anim/AnimationOverrideSet.h"
#include "platform/anim/AnimationSet.h"
#include "platform/json/JsonNode.h"
#include "platform/render/Sprite.h"

namespace platform {

// The sprite with that name, or null when there is none.
using SpriteLookup = std::function<SpritePtr(std::string_view name)>;

class AnimationSetLoader {
public:
    static AnimationLoad<AnimationSet> SetFromText(std::string_view json,
                                                   const SpriteLookup& sprites);
    static AnimationLoad<AnimationSet> SetFromFile(const std::filesystem::path& file,
                                                   const SpriteLookup& sprites);
    // From a node of a document the caller holds; every error starts with errorPrefix.
    static AnimationLoad<AnimationSet> SetFromNode(JsonNode node, const SpriteLookup& sprites,
                                                   std::string_view errorPrefix = {});

    static AnimationLoad<AnimationOverrideSet> OverridesFromText(std::string_view json,
                                                                 const SpriteLookup& sprites);
    static AnimationLoad<AnimationOverrideSet> OverridesFromFile(const std::filesystem::path& file,
                                                                 const SpriteLookup& sprites);
    static AnimationLoad<AnimationOverrideSet> OverridesFromNode(JsonNode node,
                                                                 const SpriteLookup& sprites,
                                                                 std::string_view errorPrefix = {});
};

}  // namespace platform
