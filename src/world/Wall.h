#pragma once
// The wall that closes the top of a room, with its ten door slots, its horizontal sprites
// (the first shows the wallpaper), the joints between wall pieces and the decorations that
// may hang on it.
//
// The wall owns the decorations it hangs: setting it up again (a closed branch) first gives
// the previous ones back to the object pool, so they are never drawn twice; when its room
// goes back to the pool they go with it.

#include <span>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Door.h"
#include "world/DoorSlot.h"

namespace game {

class RoomMap;

class Wall : public platform::Component {
public:
    static constexpr float WallThickness = 0.045f;

    std::vector<platform::Handle<Door>> doors;  // indexed by door id, at least ten
    std::vector<platform::Handle<platform::SpriteRenderer>> wall_horiz;
    std::vector<platform::Handle<platform::GameObject>> joints;
    std::vector<std::string> decor;  // decoration templates (object pool names)
    float wallPaddingY = 0.0f;

    // lPos and width of a slot; -1 for a negative (or unknown) id.
    int DoorLPos(int id) const;
    int DoorWidth(int id) const;
    // The slots' geometry, indexed by door id (refreshed by InitWall).
    std::span<const DoorSlot> Layout() const;

    // Places the wall above the floor bounds, opens the slot doorId (none when negative;
    // a fork or turn also hides the joints) and hangs up to three decorations over the
    // columns 0..2 that the open door does not cover (20 % each, each template at most
    // once), marking their last-row cells DECOR in room_map's `map`.
    void InitWall(const platform::Bounds& floor, int doorId, RoomMap& room_map);

    // The decorations hung now.
    std::span<const platform::Handle<platform::GameObject>> Decorations() const {
        return decorations;
    }

protected:
    void OnCreate() override;
    void OnDespawn() override;

private:
    void RefreshLayout() const;
    void TakeDownDecorations();

    mutable std::vector<DoorSlot> layout;
    std::vector<platform::Handle<platform::GameObject>> decorations;
    std::vector<int> remaining;  // scratch
    std::vector<int> usedSprites;
};

}  // namespace game
