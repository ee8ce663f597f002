#pragma once
// Gives the sprites of a room colours of a palette when the room is laid out: each
// renderer found under the room when it was created gets its own pair, "_NewColor" and
// "_NewColor2", each picked at random from the palette, in its property block. The plain
// sprite drawing reads only "_Color": it shows the first colour of the pair over the
// colour the renderer's material had when it was found (the second is the lighter tone a
// two-tone shader reads). Units in the room (objects tagged "Enemy" and what is under them)
// keep their own coats. Without a palette or with an empty one nothing changes.
//
// Colours are looks only: they come from the component's own generator (each copy seeded
// apart when created), never from the game's, so a palette never changes how a run is laid
// out or replayed.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "store/ReColorPalette.h"
#include "world/IReColor.h"

namespace platform {
class GameObject;
}

namespace game {

class ReColor : public platform::Component, public IReColor {
public:
    static constexpr std::string_view kNewColor = "_NewColor";
    static constexpr std::string_view kNewColor2 = "_NewColor2";

    std::shared_ptr<const ReColorPalette> palette;

    void ReColorChildren() override;
    // The same; the two colours given do not change what is picked.
    void ReColorChildren(platform::Color first, platform::Color second);

    std::size_t RendererCount() const { return _renderers.size(); }

protected:
    void OnCreate() override;

private:
    void Collect(const platform::GameObject& object);
    platform::Color Pick();

    std::vector<platform::Handle<platform::SpriteRenderer>> _renderers;
    std::vector<platform::Color> materialColors;  // "_Color" of each when found
    std::vector<platform::SpriteRenderer*> scratch;
    platform::Random random;
    bool warned = false;
};

}  // namespace game
