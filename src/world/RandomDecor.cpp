/*
 * Draws sprite indices at random and rejects those in the caller's list, so decorations sharing
 * one list also avoid each other's indices.
 */
#include "world/RandomDecor.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"

namespace game {

void RandomDecor::OnCreate() {
    sr = gameObject().GetComponent<platform::SpriteRenderer>();
}

bool RandomDecor::Randomize(std::vector<int>* alreadyUsedIds) {
    if (alreadyUsedIds != nullptr && !sprites.empty()) {
        // Draws may repeat, so a free index can be missed: with 3 of 4 used, ten draws all fail
        // about 6% of the time.
        for (int attempt = 0; attempt < maxAttempts; ++attempt) {
            const int index = platform::Random::Global().Range(0, static_cast<int>(sprites.size()));
            if (std::find(alreadyUsedIds->begin(), alreadyUsedIds->end(), index) !=
                alreadyUsedIds->end())
                continue;
            if (sr)
                sr->SetSprite(sprites[static_cast<std::size_t>(index)]);
            alreadyUsedIds->push_back(index);
            return true;
        }
    }
    if (sr)
        sr->SetSprite(nullptr);
    platform::Log::Warning("decor failed to load sprite");
    return false;
}

}  // namespace game
