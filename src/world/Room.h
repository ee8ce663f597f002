#pragma once
// One room of the endless chain: a floor five cells wide and InstanceLength() rows long,
// entered through a door in its bottom edge and left through a door in the Wall on its top
// edge. Rooms are copies of templates taken from the object pool; the template's recipe
// fills the fields marked "per template".
//
// After every frame a room whose top edge has come into view spawns its next room (two at
// a fork, exits 6 and 7; one shifted sideways at a turn, exits 8 and 9), as long as the cat
// is in it or in a room before it. The child gets the next step of the room programme
// (GameController::GetNextRoom), a random length, a fitting exit door, its grids with the
// walking path, and a depth below its parent's so later rooms are drawn behind.
//
// Depths are 64-bit here: a room's depth and the offsets of its sprites are added in 64
// bits and clamped to the renderer's 32-bit range.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/InterfaceRef.h"
#include "platform/math/Bounds.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/random/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "world/DoorType.h"
#include "world/IRoomFiller.h"
#include "world/RoomMap.h"
#include "world/RoomType.h"
#include "world/Wall.h"

namespace game {

class GameController;
class LootSequence;
class RoomColor;

class Room : public platform::Component {
public:
    static constexpr float RoomWallThickness = Wall::WallThickness;
    // Depth of a run's first room: the largest 32-bit value minus 100, counting down.
    static constexpr std::int64_t FirstRoomDepth = 2147483547;
    // Longest room the grids accept; longer requests are cut (the content checker keeps
    // templates far below it).
    static constexpr int kMaxLength = 64;
    static constexpr int kColumns = 5;

    // Furniture catalogue of the room's kind: per furniture kind, per colour scheme, the
    // templates (object pool names). Read by the spawner.
    struct colorData {
        std::vector<std::string> items;
    };
    struct typeData {
        std::vector<colorData> colors;
    };

    // Per template.
    RoomType type = RoomType::NONE;
    std::vector<typeData> obstacles;
    int minLength = 4;  // lengths are drawn from minLength to maxLength - 1
    int maxLength = 8;
    int floorDepth = -10;
    float tileSize = 0.3f;
    // Sprites whose height follows the room's length; the first one gives the room's bounds
    // and depth.
    std::vector<platform::Handle<platform::SpriteRenderer>> verticallyScalableSpriteRenderers;
    platform::Handle<Wall> wall;
    std::vector<platform::SpritePtr> wallpapers;
    platform::Handle<platform::SpriteRenderer> floor;
    platform::Handle<platform::SpriteRenderer> carpet;  // may be absent
    std::vector<platform::SpritePtr> floorTiles;
    std::vector<platform::SpritePtr> carpetColors;
    platform::Handle<platform::GameObject> enemyDoor;  // the room has an enemy exactly with one
    InterfaceRef<IRoomFiller> spawner;                 // absent: the room stays empty

    Room* ParentRoom() const { return parentRoom.Get(); }
    std::span<const platform::Handle<Room>> ChildRooms() const { return childRooms; }
    int MinLength() const { return minLength; }
    int MaxLength() const { return maxLength; }
    int RoomLength() const { return instanceLength; }
    int InstanceLength() const { return instanceLength; }
    int RoomExitPos() const { return instanceExitPos; }
    int InstanceEntrancePos() const { return instanceEntrancePos; }
    // What marking the room's grids needs to know of it (doors, parent, place).
    RoomPlan Plan() const;
    DoorType ExitDoorType() const { return doorType; }
    bool Forked() const { return forked; }
    float Length() const { return length; }
    Wall* GetWall() const { return wall.Get(); }
    platform::SpriteRenderer* Floor() const { return floor.Get(); }
    RoomMap& TilesMatrix() { return tilesMatrix; }
    const RoomMap& TilesMatrix() const { return tilesMatrix; }
    bool HasEnemy() const { return static_cast<bool>(enemyDoor); }
    // The entrance and exit columns drawn by the last InitRoom.
    int EntranceColumn() const { return entranceColumn; }
    std::span<const int> ExitColumns() const {
        return std::span<const int>(exitColumns.data(), exitColumnCount);
    }

    // Spawns the next room at the position (its bottom edge ends there) and returns it, or
    // null after logging when the programme or the pool gives nothing.
    Room* SpawnRoom(platform::Vec3 position);

    // Sizes and lays out a freshly spawned room: stretchable sprites, floor, carpet, wall
    // and wallpaper, grids with the entrance and exit paths, then the spawner (only with a
    // loot sequence), the recolouring and the fog.
    void InitRoom(int length, int entryDoorId, int exitDoorId, Room* previousOfSameType,
                  LootSequence* lootSequence, DoorType doorType, bool forked);

    // World bounds of the first stretchable sprite.
    platform::Bounds RoomBounds() const;
    // Reading gives the depth last written (or, before that, the first stretchable's order
    // minus floorDepth). Writing shifts every sprite under the room, inactive ones too, so
    // the first stretchable gets value + floorDepth and the others keep their offsets.
    std::int64_t RoomDepth() const;
    void SetRoomDepth(std::int64_t value);

    // The fork sibling the cat did not take: closes its exit with a plain wall while its top
    // edge is still above the view (recursing into its children when it has some).
    void CatGoneOtherPath();
    // This room or one of its ancestors is the controller's current room.
    bool HasCatInParents() const;
    // With two children the one nearer in x (the first on a tie), with one that one.
    Room* GetChildAtExitPos(platform::Vec3 position) const;
    // The nearest ancestor, starting with this room's parent, of the same kind as room.
    Room* LastRoomOfSameType(const Room& room) const;
    // The first entry when there are fewer than two or nothing to exclude; otherwise a
    // random one among the distinct entries other than excluding, or the first entry when
    // every entry is the excluded one.
    template <class T>
    static T RandomOtherT(const T& excluding, std::span<const T> sprites);

    // Spawns the children by exit id (what the after-frame check runs once the top edge is
    // in view).
    void SpawnChildren();

    // The rooms whose component is enabled, in the order they were enabled.
    static std::span<Room* const> Enabled();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDespawn() override;

private:
    void InitPath();
    void PlaceEntranceArea();

    platform::Handle<GameController> gc;
    platform::Handle<Room> parentRoom;
    std::vector<platform::Handle<Room>> childRooms;
    int instanceLength = 0;
    int instanceExitPos = 3;
    int instanceEntrancePos = 3;
    float length = 0.0f;
    DoorType doorType = DoorType::SINGLE;
    bool forked = false;
    RoomMap tilesMatrix;
    std::int64_t roomDepth = 0;
    bool depthSet = false;
    bool spawnFailed = false;  // a child could not be spawned: the chain ends here
    int entranceColumn = -1;
    std::array<int, 2> exitColumns{};
    std::size_t exitColumnCount = 0;
    // Scratch of the sprite walks, reused.
    std::vector<platform::SpriteRenderer*> renderers;
    std::vector<RoomColor*> colors;
};

template <class T>
T Room::RandomOtherT(const T& excluding, std::span<const T> sprites) {
    if (sprites.empty())
        return T{};
    if (sprites.size() < 2 || !excluding)
        return sprites.front();
    // Count the distinct entries other than excluding (first occurrences only), then pick one.
    auto firstOccurrence = [&](std::size_t i) {
        for (std::size_t j = 0; j < i; ++j)
            if (sprites[j] == sprites[i])
                return false;
        return true;
    };
    int count = 0;
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i] != excluding && firstOccurrence(i))
            ++count;
    if (count == 0)
        return sprites.front();  // nothing else to show: repeat rather than show nothing
    int pick = platform::Random::Global().Range(0, count);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i] != excluding && firstOccurrence(i) && pick-- == 0)
            return sprites[i];
    }
    return sprites.front();
}

}  // namespace game
