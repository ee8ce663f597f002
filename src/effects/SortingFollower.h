#pragma once
// Keeps the sprites under its object in the draw order of a followed sprite, plus an offset,
// after every frame: a part drawn with the cat (its rainbow trail) moves from row to row
// with it as the cat passes furniture. The sprites are collected when it is created.

#include <cstdint>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class SortingFollower : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> followed;
    std::int32_t offset = 0;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    std::vector<platform::Handle<platform::SpriteRenderer>> sprites;
};

}  // namespace game
