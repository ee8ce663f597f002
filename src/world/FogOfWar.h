#pragma once
// Tints the rooms ahead of the cat: a room whose bottom edge lies the fog start (the
// controller's FogOfWarLerpStart().y, or lerpStart.y) above the cat shows fogColor, one
// whose bottom edge is lerpEnd.y above it (or nearer) its own colours, and in between a
// blend. Sprites tagged with "noFog" in their object's tag keep their colour. The unfogged
// colour of a sprite is its RoomColor's TrueColor, white without one.
//
// The room's sprites (inactive ones too) are collected when it is created, enabled and
// filled; every frame the fog is worked out again while the room is followed: it is the
// current room, or it lies ahead of the cat on the branch nearer to it. Rooms further away
// keep their last colours, worked out once more in the first frame after each lay-out (a
// room is raised into place after it is laid out). With alwaysFog the room stays in full
// fog.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "world/IFogOfWar.h"

namespace game {

class CatController;
class GameController;
class Room;
class RoomColor;

class FogOfWar : public platform::Component, public IFogOfWar {
public:
    platform::Handle<CatController> cat;  // found by the tag "Player" when unset
    platform::Handle<Room> room;          // the Room on the same object when unset
    platform::Handle<GameController> gc;  // found by the tag "GameController" when unset
    bool lerpStartFromGC = true;
    platform::Vec3 lerpStart{0.0f, 2.5f, 0.0f};  // only y is used
    platform::Vec3 lerpEnd{0.0f, 0.3f, 0.0f};    // only y is used
    platform::Color fogColor{0.1f, 0.1f, 0.12f, 1.0f};
    bool alwaysFog = false;

    // The last fog factor: 0 in full fog, 1 clear (clamped to [0, 1]).
    float Lerp() const { return lerp; }
    // The fog factor for a room whose bottom edge lies `distance` above the cat, with the
    // fog starting at `start` and clearing at `end`. With start and end equal there is no
    // blend to work out: clear at or within the edge, fogged beyond it.
    static float FogFactor(float distance, float start, float end);

    void RunFogCalc() override;
    void UpdateChildrenList() override;
    std::size_t RendererCount() const { return srs.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    static constexpr std::size_t kSpawnedRoom = 96;
    struct Fogged {
        platform::Handle<platform::SpriteRenderer> renderer;
        platform::Handle<RoomColor> color;  // empty: white
        bool fogged = true;                 // false for "noFog"
    };
    void FindParts();
    bool Followed() const;
    void Calc(bool force);
    void Paint(float factor, bool force);

    float lerp = 0.0f;
    bool laidOut = false;  // laid out or collected since the last frame: paint in any case
    float paintedFactor = -1.0f;
    std::vector<Fogged> srs;
    std::vector<platform::SpriteRenderer*> scratch;  // reused by every collection
};

}  // namespace game
