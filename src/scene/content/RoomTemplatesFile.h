#pragma once
// The room templates file (Data/RoomTemplates.json): every room template with its door
// slots, sprites and length range, the wall decorations, and the sizes the templates share.
// Sprites are named, not loaded: the sizes drawn come from here, so rooms work without
// pictures.

#include <array>
#include <string>
#include <vector>

#include "scene/content/FieldLimit.h"
#include "world/DoorSlot.h"

namespace game::content {

struct RoomTemplatesFile {
    // A named set of ten door slots, indexed by door id.
    struct DoorLayout {
        std::string name;
        std::vector<DoorSlot> slots;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("slots", self.slots);
        }
    };
    struct Sprites {
        std::string room;       // the room's frame behind the floor (its first stretchable)
        std::string sideWall;   // the walls left and right
        std::string wall;       // the top wall pieces
        std::string joint;      // the corners of the top wall
        std::string door;       // an open door
        std::string patch;      // the posts of forks and turns
        std::string carpet;     // the carpet's first look
        std::string enemyDoor;  // the dog's door
        std::string predoor;    // the floor in front of the entrance
        std::string doorway;    // the floor through an open door, over the wall
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("room", self.room);
            v("sideWall", self.sideWall);
            v("wall", self.wall);
            v("joint", self.joint);
            v("door", self.door);
            v("patch", self.patch);
            v("carpet", self.carpet);
            v("enemyDoor", self.enemyDoor);
            v("predoor", self.predoor);
            v("doorway", self.doorway);
        }
    };
    // Furniture of one kind, in each colour scheme (object pool names).
    struct FurnitureKind {
        std::vector<std::vector<std::string>> colors;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("colors", self.colors);
        }
    };
    struct Template {
        std::string name;
        int type = 0;  // RoomType
        int minLength = 7;
        int maxLength = 11;
        int floorDepth = -10;
        float wallPaddingY = 0.0f;
        bool enemyDoor = false;
        bool carpet = false;
        std::string doorLayout;
        Sprites sprites;
        std::vector<std::string> floorTiles;
        std::vector<std::string> wallpapers;
        std::vector<std::string> carpetColors;
        std::vector<std::string> decor;
        std::vector<FurnitureKind> furniture;
        // Multiplies the wall's shared pieces (top, sides, joints, door frames), so each
        // kind of room has walls of its own: red, green, blue (0..1; others are ignored).
        std::vector<float> wallTint{1.0f, 1.0f, 1.0f};
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("type", self.type);
            v("minLength", self.minLength);
            v("maxLength", self.maxLength);
            v("floorDepth", self.floorDepth);
            v("wallPaddingY", self.wallPaddingY);
            v("enemyDoor", self.enemyDoor);
            v("carpet", self.carpet);
            v("doorLayout", self.doorLayout);
            v("sprites", self.sprites);
            v("floorTiles", self.floorTiles);
            v("wallpapers", self.wallpapers);
            v("carpetColors", self.carpetColors);
            v("decor", self.decor);
            v("furniture", self.furniture);
            v("wallTint", self.wallTint);
        }
    };
    struct Decoration {
        std::string name;
        float width = 0.2f;
        float height = 0.2f;
        std::vector<std::string> sprites;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("width", self.width);
            v("height", self.height);
            v("sprites", self.sprites);
        }
    };
    // Sizes in world units shared by every template.
    struct Geometry {
        float sideWallWidth = 0.045f;
        float wallHeight = 0.14f;
        float doorTriggerHeight = 0.1f;
        float patchWidth = 0.04f;
        float jointWidth = 0.06f;
        std::vector<float> carpetSize{0.9f, 0.9f};
        float enemyDoorWidth = 0.12f;
        // Sorting offsets from the room's frame (its first stretchable).
        int floorOrder = 1;
        int sideWallOrder = 2;
        int carpetOrder = 2;
        int wallOrder = 3;
        int doorOrder = 4;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("sideWallWidth", self.sideWallWidth);
            v("wallHeight", self.wallHeight);
            v("doorTriggerHeight", self.doorTriggerHeight);
            v("patchWidth", self.patchWidth);
            v("jointWidth", self.jointWidth);
            v("carpetSize", self.carpetSize);
            v("enemyDoorWidth", self.enemyDoorWidth);
            v("floorOrder", self.floorOrder);
            v("sideWallOrder", self.sideWallOrder);
            v("carpetOrder", self.carpetOrder);
            v("wallOrder", self.wallOrder);
            v("doorOrder", self.doorOrder);
        }
    };

    std::vector<DoorLayout> doorLayouts;
    std::vector<Template> templates;
    std::vector<Decoration> decorations;
    Geometry geometry;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("doorLayouts", self.doorLayouts);
        v("templates", self.templates);
        v("decorations", self.decorations);
        v("geometry", self.geometry);
    }

    // What the game relies on (see ContentLimits.h). Lengths stop at the grids' 64 rows; the
    // sorting orders stay small so a room's sprites never sort past the first room's depth.
    static constexpr FieldLimit kLimits[] = {
        {"doorLayouts", 0, 32},
        {"doorLayouts[].slots", 0, 10},
        {"doorLayouts[].slots[].lPos", 0, 4},
        {"doorLayouts[].slots[].width", 1, 5},
        {"templates", 0, 64},
        {"templates[].type", 0, 6},
        {"templates[].minLength", 2, 64},
        {"templates[].maxLength", 3, 65},
        {"templates[].floorDepth", -1000, 100},
        {"templates[].wallPaddingY", -1, 1},
        {"templates[].floorTiles", 0, 64},
        {"templates[].wallpapers", 0, 64},
        {"templates[].carpetColors", 0, 64},
        {"templates[].decor", 0, 64},
        {"templates[].furniture", 0, 32},
        {"templates[].furniture[].colors", 0, 16},
        {"templates[].furniture[].colors[]", 0, 64},
        {"templates[].wallTint", 0, 3},
        {"templates[].wallTint[]", 0, 1},
        {"decorations", 0, 256},
        {"decorations[].width", 0.001, 2},
        {"decorations[].height", 0.001, 2},
        {"decorations[].sprites", 0, 64},
        {"geometry.sideWallWidth", 0.001, 1},
        {"geometry.wallHeight", 0.001, 1},
        {"geometry.doorTriggerHeight", 0.001, 1},
        {"geometry.patchWidth", 0.001, 1},
        {"geometry.jointWidth", 0.001, 1},
        {"geometry.carpetSize", 0, 2},
        {"geometry.carpetSize[]", 0.001, 2},
        {"geometry.enemyDoorWidth", 0.001, 1},
        {"geometry.floorOrder", 0, 20},
        {"geometry.sideWallOrder", 0, 20},
        {"geometry.carpetOrder", 0, 20},
        {"geometry.wallOrder", 0, 20},
        {"geometry.doorOrder", 0, 20},
    };

    const DoorLayout* FindLayout(const std::string& layoutName) const {
        for (const DoorLayout& l : doorLayouts)
            if (l.name == layoutName)
                return &l;
        return nullptr;
    }
};

}  // namespace game::content
