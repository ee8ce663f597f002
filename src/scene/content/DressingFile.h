#pragma once
// The room dressing file (Data/Dressing.json): the fog over the rooms ahead of the cat,
// the furniture's fade while the cat passes behind it, the flowers running effect, the
// edge sprites kept on screen and the palettes rooms are recoloured from. Colours are
// three or four numbers in 0..1 (red, green, blue, alpha).
//
// Check() proves that every room and item it names exists, reporting each problem as
// "Dressing.json: <field>: <what>".

#include <string>
#include <string_view>
#include <vector>

#include "scene/content/FieldLimit.h"

namespace game::content {

struct RoomTemplatesFile;

struct DressingFile {
    static constexpr std::string_view kFile = "Dressing.json";

    struct Fog {
        std::vector<float> color{0.1f, 0.1f, 0.12f, 1.0f};
        // Without the run settings' fog start (lerpStartFromGC false) the fog starts at
        // lerpStart; it clears at lerpEnd. Heights above the cat, world units.
        bool lerpStartFromGC = true;
        float lerpStart = 2.5f;
        float lerpEnd = 0.3f;
        std::vector<std::string> alwaysFog;  // room templates shown in full fog
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("color", self.color);
            v("lerpStartFromGC", self.lerpStartFromGC);
            v("lerpStart", self.lerpStart);
            v("lerpEnd", self.lerpEnd);
            v("alwaysFog", self.alwaysFog);
        }
    };
    struct Transparency {
        float lerpStart = 0.6f;  // how far below a piece the fade begins
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("lerpStart", self.lerpStart);
        }
    };
    struct Flowers {
        std::string item = "flowers_run";
        float emissionSpeed = 0.6f;
        float rate = 24.0f;
        int maxParticles = 64;
        std::vector<float> lifetime{0.8f, 1.4f};
        std::vector<float> size{0.04f, 0.07f};
        float spread = 50.0f;
        std::vector<std::string> sprites;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("item", self.item);
            v("emissionSpeed", self.emissionSpeed);
            v("rate", self.rate);
            v("maxParticles", self.maxParticles);
            v("lifetime", self.lifetime);
            v("size", self.size);
            v("spread", self.spread);
            v("sprites", self.sprites);
        }
    };
    struct Palette {
        std::string name;
        std::vector<std::vector<float>> colors;
        std::vector<std::string> rooms;  // room templates recoloured from it
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("colors", self.colors);
            v("rooms", self.rooms);
        }
    };

    Fog fog;
    Transparency transparency;
    Flowers flowers;
    std::vector<Palette> palettes;

    static constexpr FieldLimit kLimits[] = {
        {"fog.color", 3, 4},
        {"fog.color[]", 0, 1},
        {"fog.lerpStart", -100, 100},
        {"fog.lerpEnd", -100, 100},
        {"fog.alwaysFog", 0, 64},
        {"transparency.lerpStart", 0, 10},
        {"flowers.emissionSpeed", 0, 100},
        {"flowers.rate", 0, 1000},
        {"flowers.maxParticles", 1, 2000},
        {"flowers.lifetime", 2, 2},
        {"flowers.lifetime[]", 0, 10},
        {"flowers.size", 2, 2},
        {"flowers.size[]", 0, 2},
        {"flowers.spread", 0, 360},
        {"flowers.sprites", 0, 16},
        {"palettes", 0, 32},
        {"palettes[].colors", 1, 32},
        {"palettes[].colors[]", 3, 4},
        {"palettes[].colors[][]", 0, 1},
        {"palettes[].rooms", 0, 64},
    };

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("fog", self.fog);
        v("transparency", self.transparency);
        v("flowers", self.flowers);
        v("palettes", self.palettes);
    }

    // The palette a room template is recoloured from, or null.
    const Palette* PaletteOf(std::string_view room) const;
    bool AlwaysFogged(std::string_view room) const;
    // Names that do not resolve: rooms unknown to the templates, a room in two palettes, a
    // palette named twice, a flowers item that is not among the items.
    void Check(const RoomTemplatesFile& rooms, const std::vector<std::string>& itemIds,
               std::vector<std::string>& errors) const;
};

}  // namespace game::content
