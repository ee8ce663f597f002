#pragma once
// Marks a sprite that takes part in the fog: the colour it shows when not fogged.

#include "platform/math/Color.h"
#include "platform/object/Component.h"

namespace game {

class RoomColor final : public platform::Component {
public:
    platform::Color TrueColor() const { return trueColor; }
    void SetTrueColor(platform::Color c) { trueColor = c; }

private:
    platform::Color trueColor = platform::Color::White();
};

}  // namespace game
