#pragma once
// The cat's animation sets, from the data file CatAnimations.json:
//   {"body": <animation set>, "head": <animation set>, "boom": <animation set>,
//    "hitMark": <animation set>}
// in the engine's animation set format (see platform/anim/AnimationSetLoader.h). Both sets
// take the integer parameter "state" and name their states "catIdle", "catRun" and "catHit",
// which the run logics rely on. The head's set may leave a state without a clip (the head
// is hidden while the cat sits or reels).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationSet.h"
#include "platform/anim/AnimationSetLoader.h"
#include "platform/json/JsonDocument.h"

namespace game::content {

struct CatAnimations {
    static constexpr std::string_view kFile = "CatAnimations.json";

    std::shared_ptr<const platform::AnimationSet> body;  // null when the file gives none
    std::shared_ptr<const platform::AnimationSet> head;
    std::shared_ptr<const platform::AnimationSet> boom;     // the explosion of a fatal hit
    std::shared_ptr<const platform::AnimationSet> hitMark;  // the mark a hit leaves

    // One named set of the document; null, with the problem in errors, when it is missing
    // or unusable.
    static std::shared_ptr<const platform::AnimationSet> Part(const platform::JsonDocument& doc,
                                                              std::string_view name,
                                                              const platform::SpriteLookup& sprites,
                                                              std::vector<std::string>& errors);

    // Builds every set. Every problem is added to errors as "CatAnimations.json: <part>:
    // <what>"; a part that is missing or unusable stays null and the others are still built.
    // A document that did not parse gives two nulls and its error.
    static CatAnimations FromDocument(const platform::JsonDocument& doc,
                                      const platform::SpriteLookup& sprites,
                                      std::vector<std::string>& errors);

    // The lookup scenes build the sets with: the pictures of the current sprite library;
    // with no library (headless) one shared blank picture for every name, so the sets and
    // their states stand exactly as with art and nothing is reported missing.
    static platform::SpriteLookup SceneSprites();
};

}  // namespace game::content
