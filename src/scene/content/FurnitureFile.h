#pragma once
// The furniture file (Data/Furniture.json): the pieces of furniture, their kinds with the
// colour schemes each comes in, the catalogue of kinds of every room type, and the filler
// boxes.
//
// A piece is one footprint and one picture; it is built once per colour scheme of its kind
// as the pool template "<piece>_<scheme>" with the picture "<sprite>_<scheme>" (an empty
// scheme: the piece's own name and picture). Sizes are world units unless said otherwise;
// footprints are cells (columns, rows). Validate range-checks every number the run relies
// on; the content checker proves the fits.

#include <string>
#include <string_view>
#include <vector>

#include "scene/content/FieldLimit.h"

namespace game::content {

struct FurnitureFile {
    static constexpr std::string_view kFile = "Furniture.json";
    // Limits the run relies on (the grids are five columns wide).
    static constexpr int kMaxRows = 8;
    static constexpr std::size_t kMaxKinds = 16;
    static constexpr std::size_t kMaxPieces = 8;
    static constexpr std::size_t kMaxSchemes = 8;
    static constexpr float kMaxDrawSize = 2.0f;
    static constexpr float kMaxShakeIntensity = 0.3f;
    static constexpr float kMaxShakeDuration = 5.0f;

    struct Collider {
        std::string shape = "box";              // "box" or "circle"
        std::vector<float> size{0.24f, 0.24f};  // box
        float radius = 0.12f;                   // circle
        std::vector<float> offset{0.0f, 0.0f};
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("shape", self.shape);
            v("size", self.size);
            v("radius", self.radius);
            v("offset", self.offset);
        }
    };
    struct Piece {
        std::string name;
        std::string sprite;
        std::vector<int> size{1, 1};  // footprint: columns, rows
        int snap = 0;                 // Snap
        std::vector<int> positions{0, 1, 2, 3, 4};
        std::vector<float> drawSize{0.27f, 0.27f};
        Collider collider;
        float innerColliderScale = 0.8f;
        float shakeIntensity = 0.025f;
        float injuryDuration = 0.25f;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("sprite", self.sprite);
            v("size", self.size);
            v("snap", self.snap);
            v("positions", self.positions);
            v("drawSize", self.drawSize);
            v("collider", self.collider);
            v("innerColliderScale", self.innerColliderScale);
            v("shakeIntensity", self.shakeIntensity);
            v("injuryDuration", self.injuryDuration);
        }
    };
    struct Kind {
        std::string name;
        std::vector<std::string> schemes;  // colour schemes, e.g. "warm", "cool"
        std::vector<Piece> pieces;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("schemes", self.schemes);
            v("pieces", self.pieces);
        }
    };
    struct Catalogue {
        int roomType = 0;  // RoomType
        std::vector<std::string> kinds;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("roomType", self.roomType);
            v("kinds", self.kinds);
        }
    };

    std::vector<Kind> kinds;
    std::vector<Catalogue> rooms;
    std::vector<Piece> fillerBoxes;      // built once each, under their own name
    std::string pathTile = "path_tile";  // the debug marker of path cells

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("kinds", self.kinds);
        v("rooms", self.rooms);
        v("fillerBoxes", self.fillerBoxes);
        v("pathTile", self.pathTile);
    }

    // The pool template of a piece in a colour scheme.
    // What the game relies on (see ContentLimits.h); Validate adds what ties fields together
    // (a piece inside the five columns, names that differ, catalogues of known kinds).
    static constexpr FieldLimit kLimits[] = {
        {"kinds", 0, 64},
        {"kinds[].schemes", 0, 8},
        {"kinds[].pieces", 1, 8},
        {"kinds[].pieces[].size", 0, 2},
        {"kinds[].pieces[].size[]", 1, 8},
        {"kinds[].pieces[].snap", 0, 3},
        {"kinds[].pieces[].positions", 1, 5},
        {"kinds[].pieces[].positions[]", 0, 4},
        {"kinds[].pieces[].drawSize", 0, 2},
        {"kinds[].pieces[].drawSize[]", 0.01, 2},
        {"kinds[].pieces[].collider.size", 0, 2},
        {"kinds[].pieces[].collider.size[]", 0.01, 2},
        {"kinds[].pieces[].collider.radius", 0.01, 1},
        {"kinds[].pieces[].collider.offset", 0, 2},
        {"kinds[].pieces[].collider.offset[]", -1, 1},
        {"kinds[].pieces[].innerColliderScale", 0.05, 1},
        {"kinds[].pieces[].shakeIntensity", 0, 0.3},
        {"kinds[].pieces[].injuryDuration", 0, 5},
        {"rooms", 0, 6},
        {"rooms[].roomType", 1, 6},
        {"rooms[].kinds", 0, 16},
        {"fillerBoxes", 0, 32},
        {"fillerBoxes[].size", 0, 2},
        {"fillerBoxes[].size[]", 1, 8},
        {"fillerBoxes[].snap", 0, 3},
        {"fillerBoxes[].positions", 1, 5},
        {"fillerBoxes[].positions[]", 0, 4},
        {"fillerBoxes[].drawSize", 0, 2},
        {"fillerBoxes[].drawSize[]", 0.01, 2},
        {"fillerBoxes[].collider.size", 0, 2},
        {"fillerBoxes[].collider.size[]", 0.01, 2},
        {"fillerBoxes[].collider.radius", 0.01, 1},
        {"fillerBoxes[].collider.offset", 0, 2},
        {"fillerBoxes[].collider.offset[]", -1, 1},
        {"fillerBoxes[].innerColliderScale", 0.05, 1},
        {"fillerBoxes[].shakeIntensity", 0, 0.3},
        {"fillerBoxes[].injuryDuration", 0, 5},
    };

    static std::string TemplateName(const Piece& piece, std::string_view scheme);
    static std::string SpriteName(const Piece& piece, std::string_view scheme);
    const Kind* FindKind(std::string_view name) const;
    const Catalogue* FindCatalogue(int roomType) const;

    // Range checks of every number and list; each problem "Furniture.json: <field>: <what>".
    void Validate(std::vector<std::string>& errors) const;
};

}  // namespace game::content
