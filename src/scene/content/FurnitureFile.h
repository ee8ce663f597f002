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
    static std::string TemplateName(const Piece& piece, std::string_view scheme);
    static std::string SpriteName(const Piece& piece, std::string_view scheme);
    const Kind* FindKind(std::string_view name) const;
    const Catalogue* FindCatalogue(int roomType) const;

    // Range checks of every number and list; each problem "Furniture.json: <field>: <what>".
    void Validate(std::vector<std::string>& errors) const;
};

}  // namespace game::content
