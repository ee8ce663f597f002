#include "scene/main/RoomRecipes.h"

#include <string>

#include "core/Pooleable.h"
#include "core/Scrollable.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpriteLookup.h"
#include "scene/content/GameContent.h"
#include "scene/main/CrossingRecipes.h"
#include "scene/main/DressingParts.h"
#include "scene/main/FurnitureRecipes.h"
#include "world/Door.h"
#include "world/PreDoorArea.h"
#include "world/RandomDecor.h"
#include "world/Room.h"
#include "world/RoomColor.h"
#include "world/Wall.h"

namespace game::scene {
namespace {

using content::RoomTemplatesFile;
using platform::GameObject;
using platform::SpriteRenderer;
using platform::Vec2;
using platform::Vec3;

constexpr float kTile = 0.3f;
constexpr float kFloorWidth = Room::kColumns * kTile;

SpriteRenderer& AddSprite(GameObject& parent, const std::string& name, std::string_view sprite,
                          Vec3 position, Vec2 size, std::int32_t order) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition(position);
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.SetSprite(FindSprite(sprite));
    sr.SetSize(size);
    sr.SetSortingOrder(order);
    return sr;
}

// One copy of a picture at the given width, keeping its shape: floors and side walls repeat
// along the room rather than stretch with its length. Without a picture (headless) nothing
// is drawn, so nothing repeats.
Vec2 TileAtWidth(const platform::SpritePtr& sprite, float width) {
    if (!sprite || sprite->rect.width <= 0)
        return {};
    return {width, width * static_cast<float>(sprite->rect.height) /
                       static_cast<float>(sprite->rect.width)};
}

std::vector<platform::SpritePtr> Sprites(const std::vector<std::string>& names) {
    std::vector<platform::SpritePtr> out;
    out.reserve(names.size());
    for (const std::string& n : names)
        out.push_back(FindSprite(n));
    return out;
}

// Where to put a renderer so that the middle of its drawn rectangle's bottom edge lands on
// bottomCentre: wall pieces are laid from their bottom edge whatever pivot the picture has.
Vec3 PivotAt(const SpriteRenderer& sr, Vec2 bottomCentre) {
    const Vec2 size = sr.Size();
    const Vec2 pivot = sr.Pivot();
    return {bottomCentre.x + (pivot.x - 0.5f) * size.x, bottomCentre.y + pivot.y * size.y, 0.0f};
}

// The template's wall colour; a tint that is not three numbers in 0..1 leaves the art as is.
platform::Color WallTint(const RoomTemplatesFile::Template& t) {
    const auto& c = t.wallTint;
    const auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    if (c.size() != 3 || !unit(c[0]) || !unit(c[1]) || !unit(c[2]))
        return platform::Color::White();
    return {c[0], c[1], c[2], 1.0f};
}

// Column centre of a door slot, relative to the room's middle.
float DoorX(const DoorSlot& d) {
    return (static_cast<float>(d.lPos) + static_cast<float>(d.width) * 0.5f) * kTile -
           kFloorWidth * 0.5f;
}

void BuildWall(GameObject& roomObject, Room& room, const RoomTemplatesFile::Template& t,
               const std::vector<DoorSlot>& slots, const RoomTemplatesFile::Geometry& g) {
    GameObject& wallObject = roomObject.scene().CreateObject("wall", &roomObject);
    auto& wall = wallObject.AddComponent<Wall>();
    wall.wallPaddingY = t.wallPaddingY;
    wall.decor = t.decor;
    const platform::Color tint = WallTint(t);
    const float outer = kFloorWidth * 0.5f + g.sideWallWidth * 0.5f;
    const float fullWidth = kFloorWidth + 2 * g.sideWallWidth;
    // The wall stands above the floor's top edge by up to one and a half wall thicknesses
    // (less before a fork); its top, seen from above, fills that strip.
    const float topHeight = 1.5f * Wall::WallThickness;
    auto& paper =
        AddSprite(wallObject, "wallpaper", t.wallpapers.empty() ? "" : t.wallpapers.front(), {},
                  {fullWidth, g.wallHeight}, g.wallOrder);
    paper.transform().SetLocalPosition(PivotAt(paper, {}));
    paper.gameObject().AddComponent<RoomColor>();
    wall.wall_horiz.emplace_back(&paper);
    auto& top =
        AddSprite(wallObject, "wall_top", t.sprites.wall, {}, {fullWidth, topHeight}, g.wallOrder);
    top.transform().SetLocalPosition(PivotAt(top, {0, -topHeight}));
    top.SetColor(tint);
    wall.wall_horiz.emplace_back(&top);
    for (const float side : {-1.0f, 1.0f}) {
        auto& joint =
            AddSprite(wallObject, side < 0 ? "joint_left" : "joint_right", t.sprites.joint, {},
                      {g.jointWidth, g.wallHeight + topHeight}, g.doorOrder);
        joint.transform().SetLocalPosition(PivotAt(joint, {side * outer, -topHeight}));
        joint.SetColor(tint);
        wall.joints.emplace_back(&joint.gameObject());
    }
    for (std::size_t id = 0; id < slots.size(); ++id) {
        const DoorSlot& slot = slots[id];
        const float width = static_cast<float>(slot.width) * kTile;
        GameObject& doorObject =
            roomObject.scene().CreateObject("door_" + std::to_string(id), &wallObject);
        doorObject.SetTag("Door");
        doorObject.transform().SetLocalPosition({DoorX(slot), 0, 0});
        auto& picture = doorObject.AddComponent<SpriteRenderer>();
        picture.SetSprite(FindSprite(t.sprites.door));
        picture.SetSize({width, g.wallHeight});
        picture.SetSortingOrder(g.doorOrder);
        picture.SetColor(tint);
        auto& trigger =
            doorObject.AddComponent<platform::BoxCollider>(Vec2{width, g.doorTriggerHeight});
        trigger.SetTrigger(true);
        auto& door = doorObject.AddComponent<Door>();
        door.slot = slot;
        if (slot.doubleDoor || slot.lTurn || slot.rTurn) {
            for (const float side : {-1.0f, 1.0f}) {
                auto& patch = AddSprite(wallObject, "patch_" + std::to_string(id), t.sprites.patch,
                                        {}, {g.patchWidth, g.wallHeight + topHeight}, g.wallOrder);
                patch.transform().SetLocalPosition(
                    PivotAt(patch, {DoorX(slot) + side * width * 0.5f, -topHeight}));
                patch.SetColor(tint);
                door.patches.emplace_back(&patch);
            }
        }
        wall.doors.emplace_back(&door);
    }
    // The way through each door: floor boards over the wallpaper and the wall's top, so an
    // open door reads as a gap in the wall. Made after every post, at the same order, so the
    // boards cover the posts of other slots that stand inside this opening; under the frame.
    for (std::size_t id = 0; id < slots.size(); ++id) {
        Door* door = wall.doors[id].Get();
        const float width = static_cast<float>(slots[id].width) * kTile;
        auto& way = AddSprite(door->gameObject(), "doorway", t.sprites.doorway, {},
                              {width, g.wallHeight + topHeight}, g.wallOrder);
        way.transform().SetLocalPosition(PivotAt(way, {0, -topHeight}));
        way.SetTileSize(TileAtWidth(way.GetSprite(), kTile));
    }
    room.wall = &wall;
}

void BuildRoom(GameObject& root, const content::GameContent& c,
               const RoomTemplatesFile::Template& t, const std::shared_ptr<RunTally>& tally) {
    const auto& g = c.rooms.geometry;
    // The room scrolls before it looks whether its top edge came into view.
    root.AddComponent<Scrollable>();
    root.AddComponent<Pooleable>();
    root.AddComponent<RoomSpawnCounter>().tally = tally;
    auto& room = root.AddComponent<Room>();
    room.type = static_cast<RoomType>(t.type);
    room.minLength = t.minLength;
    room.maxLength = t.maxLength;
    room.floorDepth = t.floorDepth;
    room.tileSize = kTile;
    room.floorTiles = Sprites(t.floorTiles);
    room.wallpapers = Sprites(t.wallpapers);
    room.carpetColors = Sprites(t.carpetColors);
    for (const auto& kind : t.furniture) {
        Room::typeData data;
        for (const auto& scheme : kind.colors)
            data.colors.push_back({scheme});
        room.obstacles.push_back(std::move(data));
    }
    AddObstacleSpawner(root, room, c);

    const float outer = kFloorWidth * 0.5f + g.sideWallWidth * 0.5f;
    auto& frame =
        AddSprite(root, "frame", t.sprites.room, {}, {kFloorWidth + 2 * g.sideWallWidth, 1.0f}, 0);
    frame.gameObject().AddComponent<RoomColor>();
    auto& floor = AddSprite(root, "floor", t.floorTiles.empty() ? "" : t.floorTiles.front(), {},
                            {kFloorWidth, 1.0f}, g.floorOrder);
    auto& left = AddSprite(root, "side_left", t.sprites.sideWall, {-outer, 0, 0},
                           {g.sideWallWidth, 1.0f}, g.sideWallOrder);
    auto& right = AddSprite(root, "side_right", t.sprites.sideWall, {outer, 0, 0},
                            {g.sideWallWidth, 1.0f}, g.sideWallOrder);
    left.SetColor(WallTint(t));
    right.SetColor(WallTint(t));
    floor.SetTileSize(TileAtWidth(floor.GetSprite(), kFloorWidth));
    for (SpriteRenderer* side : {&left, &right})
        side->SetTileSize(TileAtWidth(side->GetSprite(), g.sideWallWidth));
    room.verticallyScalableSpriteRenderers = {&frame, &floor, &left, &right};
    room.floor = &floor;
    if (t.carpet) {
        const Vec2 size =
            g.carpetSize.size() >= 2 ? Vec2{g.carpetSize[0], g.carpetSize[1]} : Vec2{0.9f, 0.9f};
        room.carpet = &AddSprite(root, "carpet", t.sprites.carpet, {}, size, g.carpetOrder);
    }

    GameObject& predoor = root.scene().CreateObject("predoor", &root);
    predoor.SetTag("predoor");
    auto& area = predoor.AddComponent<SpriteRenderer>();
    area.SetSprite(FindSprite(t.sprites.predoor));
    area.SetSize({kFloorWidth, kTile});
    area.SetSortingOrder(g.floorOrder);
    predoor.AddComponent<platform::BoxCollider>(Vec2{kFloorWidth, kTile}).SetTrigger(true);
    predoor.AddComponent<PreDoorArea>();

    if (t.enemyDoor) {
        GameObject& dogDoor = root.scene().CreateObject("enemy_door", &root);
        dogDoor.transform().SetLocalPosition({-outer, 0, 0});
        // The frame's picture opens upwards; turned a quarter clockwise it stands in the left
        // wall and opens into the room, one lane long. The door object itself stays upright.
        auto& frame =
            AddSprite(dogDoor, "enemy_door_frame", t.sprites.enemyDoor,
                      {-g.sideWallWidth * 0.5f, 0, 0}, {kTile, g.enemyDoorWidth}, g.doorOrder);
        frame.transform().SetLocalRotation(-90.0f);
        frame.SetColor(WallTint(t));
        room.enemyDoor = &dogDoor;
        // The dogs are drawn over the room's floor, walls and doors.
        BuildCrossing(dogDoor, -outer, -room.floorDepth + g.doorOrder + 1, c);
    }
    BuildWall(root, room, t, c.DoorsOf(t), g);
    DressRoom(root, c.dressing, t.name);
}

void BuildDecoration(GameObject& root, const RoomTemplatesFile::Decoration& d) {
    auto& sr = root.AddComponent<SpriteRenderer>();
    sr.SetSize({d.width, d.height});
    auto& decor = root.AddComponent<RandomDecor>();
    decor.sprites = Sprites(d.sprites);
}

}  // namespace

void RegisterRoomTemplates(platform::ObjectPool& pool, const content::GameContent& content,
                           std::shared_ptr<RunTally> tally) {
    for (const auto& t : content.rooms.templates) {
        const content::RoomTemplatesFile::Template* data = &t;
        const content::GameContent* c = &content;
        pool.RegisterTemplate(
            t.name, [c, data, tally](GameObject& root) { BuildRoom(root, *c, *data, tally); });
    }
    for (const auto& d : content.rooms.decorations) {
        const content::RoomTemplatesFile::Decoration* data = &d;
        pool.RegisterTemplate(d.name, [data](GameObject& root) { BuildDecoration(root, *data); });
    }
}

}  // namespace game::scene
