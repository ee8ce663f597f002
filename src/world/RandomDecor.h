#pragma once
// A wall decoration (a picture, a clock...) that shows one of its sprites at random.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class RandomDecor : public platform::Component {
public:
    std::vector<platform::SpritePtr> sprites;
    int maxAttempts = 10;

    // Up to maxAttempts draws of a sprite index not in alreadyUsedIds; the first such index
    // is shown and added to the list. Without a list, without sprites, or when every draw
    // hits a used index, shows nothing, logs the warning "decor failed to load sprite" and
    // returns false.
    bool Randomize(std::vector<int>* alreadyUsedIds);

protected:
    void OnCreate() override;

private:
    platform::Handle<platform::SpriteRenderer> sr;
};

}  // namespace game
