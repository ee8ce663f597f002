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

std::vector<platform::SpritePtr> Sprites(const std::vector<std::string>& names) {
    std::vector<platform::SpritePtr> out;
    out.reserve(names.size());
    for (const std::string& n : names)
        out.push_back(FindSprite(n));
    return out;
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
    const float outer = kFloorWidth * 0.5f + g.sideWallWidth * 0.5f;
    auto& paper =
        AddSprite(wallObject, "wallpaper", t.wallpapers.empty() ? "" : t.wallpapers.front(), {},
                  {kFloorWidth + 2 * g.sideWallWidth, g.wallHeight}, g.wallOrder);
    paper.gameObject().AddComponent<RoomColor>();
    wall.wall_horiz.emplace_back(&paper);
    for (const float side : {-1.0f, 1.0f}) {
        auto& joint =
            AddSprite(wallObject, side < 0 ? "joint_left" : "joint_right", t.sprites.joint,
                      {side * outer, 0, 0}, {g.jointWidth, g.wallHeight}, g.doorOrder);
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
        auto& trigger =
            doorObject.AddComponent<platform::BoxCollider>(Vec2{width, g.doorTriggerHeight});
        trigger.SetTrigger(true);
        auto& door = doorObject.AddComponent<Door>();
        door.slot = slot;
        if (slot.doubleDoor || slot.lTurn || slot.rTurn) {
            for (const float side : {-1.0f, 1.0f}) {
                auto& patch = AddSprite(wallObject, "patch_" + std::to_string(id), t.sprites.patch,
                                        {DoorX(slot) + side * width * 0.5f, 0, 0},
                                        {g.patchWidth, g.wallHeight}, g.doorOrder);
                door.patches.emplace_back(&patch);
            }
        }
        wall.doors.emplace_back(&door);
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
        auto& dogDoor = AddSprite(root, "enemy_door", t.sprites.enemyDoor, {-outer, 0, 0},
                                  {g.enemyDoorWidth, kTile}, g.doorOrder);
        room.enemyDoor = &dogDoor.gameObject();
    }
    BuildWall(root, room, t, c.DoorsOf(t), g);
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
