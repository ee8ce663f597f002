/*
 * Checks the furniture data after it is read and builds the names its pieces go by. Validate walks
 * the kinds, then the room catalogues, then the filler boxes, and sends every piece and box
 * through ValidatePiece. Problems are appended as text and nothing stops at the first one, so one
 * pass reports them all. The two Find methods return the first match, which Validate also uses to
 * spot duplicates.
 */
#include "scene/content/FurnitureFile.h"

#include <cmath>
#include <set>

#include "world/Room.h"
#include "world/RoomType.h"

namespace game::content {
namespace {

std::string At(const std::string& field, const std::string& what) {
    return std::string(FurnitureFile::kFile) + ": " + field + ": " + what;
}

std::string Index(const std::string& base, std::size_t i) {
    return base + "[" + std::to_string(i) + "]";
}

// The finite test turns away NaN and infinities; both bounds are inclusive.
bool InRange(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

void ValidatePiece(const FurnitureFile::Piece& p, const std::string& at,
                   std::vector<std::string>& out) {
    if (p.name.empty())
        out.push_back(At(at + ".name", "a piece needs a name"));
    // The count is tested before the elements are read: a list of the wrong length gives one error
    // here, and the later code that needs both numbers tests the count again.
    if (p.size.size() != 2) {
        out.push_back(At(at + ".size", "two numbers: columns and rows"));
    } else {
        if (p.size[0] < 1 || p.size[0] > Room::kColumns)
            out.push_back(At(at + ".size[0]", "1 to 5 columns"));
        if (p.size[1] < 1 || p.size[1] > FurnitureFile::kMaxRows)
            out.push_back(
                At(at + ".size[1]", "1 to " + std::to_string(FurnitureFile::kMaxRows) + " rows"));
    }
    if (p.snap < 0 || p.snap > 3)
        out.push_back(At(at + ".snap", "0 (none), 1 (top), 2 (bottom) or 3 (centre)"));
    if (p.positions.empty() || p.positions.size() > static_cast<std::size_t>(Room::kColumns))
        out.push_back(At(at + ".positions", "1 to 5 columns"));
    for (std::size_t i = 0; i < p.positions.size(); ++i) {
        const int c = p.positions[i];
        // A position is the leftmost column of the piece. With five columns, a piece two wide may
        // stand at 3 (3 + 2 = 5) but not at 4 (4 + 2 = 6). The width is only used when the
        // footprint has both its numbers.
        if (c < 0 || c >= Room::kColumns)
            out.push_back(At(Index(at + ".positions", i), "a column 0 to 4"));
        else if (p.size.size() == 2 && c + p.size[0] > Room::kColumns)
            out.push_back(At(Index(at + ".positions", i), "the piece would stand past column 4"));
    }
    if (p.drawSize.size() != 2 || !InRange(p.drawSize[0], 0.01f, FurnitureFile::kMaxDrawSize) ||
        !InRange(p.drawSize[1], 0.01f, FurnitureFile::kMaxDrawSize))
        out.push_back(At(at + ".drawSize", "two sizes from 0.01 to 2"));
    // Only the measure the shape uses is checked: a box may carry any radius and a circle any size
    // list. The offset counts for both shapes.
    const auto& c = p.collider;
    if (c.shape == "box") {
        if (c.size.size() != 2 || !InRange(c.size[0], 0.01f, FurnitureFile::kMaxDrawSize) ||
            !InRange(c.size[1], 0.01f, FurnitureFile::kMaxDrawSize))
            out.push_back(At(at + ".collider.size", "two sizes from 0.01 to 2"));
    } else if (c.shape == "circle") {
        // The radius may be half the largest draw size, so a circle's diameter has the same upper
        // limit as a box's side.
        if (!InRange(c.radius, 0.01f, FurnitureFile::kMaxDrawSize / 2))
            out.push_back(At(at + ".collider.radius", "from 0.01 to 1"));
    } else {
        out.push_back(At(at + ".collider.shape", "\"box\" or \"circle\""));
    }
    if (c.offset.size() != 2 || !InRange(c.offset[0], -1.0f, 1.0f) ||
        !InRange(c.offset[1], -1.0f, 1.0f))
        out.push_back(At(at + ".collider.offset", "two numbers from -1 to 1"));
    if (!InRange(p.innerColliderScale, 0.05f, 1.0f))
        out.push_back(At(at + ".innerColliderScale", "from 0.05 to 1"));
    if (!InRange(p.shakeIntensity, 0.0f, FurnitureFile::kMaxShakeIntensity))
        out.push_back(At(at + ".shakeIntensity", "from 0 to 0.3"));
    if (!InRange(p.injuryDuration, 0.0f, FurnitureFile::kMaxShakeDuration))
        out.push_back(At(at + ".injuryDuration", "from 0 to 5 seconds"));
}

}  // namespace

// A piece "sofa" in scheme "warm" becomes "sofa_warm"; with an empty scheme it stays "sofa".
// SpriteName follows the same pattern, so a template and its picture carry the same suffix.
std::string FurnitureFile::TemplateName(const Piece& piece, std::string_view scheme) {
    return scheme.empty() ? piece.name : piece.name + "_" + std::string(scheme);
}

std::string FurnitureFile::SpriteName(const Piece& piece, std::string_view scheme) {
    return scheme.empty() ? piece.sprite : piece.sprite + "_" + std::string(scheme);
}

// The pointer leads into the kinds list, so it holds only until that list is changed.
const FurnitureFile::Kind* FurnitureFile::FindKind(std::string_view name) const {
    for (const Kind& k : kinds)
        if (k.name == name)
            return &k;
    return nullptr;
}

const FurnitureFile::Catalogue* FurnitureFile::FindCatalogue(int roomType) const {
    for (const Catalogue& c : rooms)
        if (c.roomType == roomType)
            return &c;
    return nullptr;
}

void FurnitureFile::Validate(std::vector<std::string>& out) const {
    // One set serves all kinds and the filler boxes, since their template names must differ from
    // each other across the whole file. The finished names are compared, not the parts: piece
    // "a_b" in scheme "c" and piece "a" in scheme "b_c" both give "a_b_c" and clash.
    std::set<std::string> templates;
    const auto named = [&](const std::string& name, const std::string& at) {
        // Empty names are passed over, because ValidatePiece has already reported them.
        if (!name.empty() && !templates.insert(name).second)
            out.push_back(At(at, "'" + name + "' is named twice"));
    };
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const Kind& kind = kinds[k];
        const std::string at = Index("kinds", k);
        if (kind.name.empty())
            out.push_back(At(at + ".name", "a kind needs a name"));
        // The search finds at least this kind itself, so it is never null here. A different
        // address means an earlier kind has the name, and the error goes to the later one.
        if (FindKind(kind.name) != &kind)
            out.push_back(At(at + ".name", "'" + kind.name + "' is named twice"));
        if (kind.schemes.size() > kMaxSchemes)
            out.push_back(At(at + ".schemes", "at most " + std::to_string(kMaxSchemes)));
        if (kind.pieces.empty() || kind.pieces.size() > kMaxPieces)
            out.push_back(At(at + ".pieces", "1 to " + std::to_string(kMaxPieces) + " pieces"));
        for (std::size_t p = 0; p < kind.pieces.size(); ++p) {
            const std::string pieceAt = Index(at + ".pieces", p);
            ValidatePiece(kind.pieces[p], pieceAt, out);
            for (const std::string& scheme : kind.schemes)
                named(TemplateName(kind.pieces[p], scheme), pieceAt + ".name");
        }
    }
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const Catalogue& c = rooms[r];
        const std::string at = Index("rooms", r);
        // NONE is no valid key for a catalogue. The search for a second catalogue runs only for a
        // valid room kind, so one entry gets at most one of these two errors.
        if (c.roomType <= static_cast<int>(RoomType::NONE) ||
            c.roomType > static_cast<int>(RoomType::MAIN_E))
            out.push_back(At(at + ".roomType", "no room kind " + std::to_string(c.roomType)));
        else if (FindCatalogue(c.roomType) != &c)
            out.push_back(At(at + ".roomType", "a second catalogue for the same room kind"));
        if (c.kinds.size() > kMaxKinds)
            out.push_back(At(at + ".kinds", "at most " + std::to_string(kMaxKinds) + " kinds"));
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            if (FindKind(c.kinds[i]) == nullptr)
                out.push_back(At(Index(at + ".kinds", i), "no kind '" + c.kinds[i] + "'"));
    }
    for (std::size_t b = 0; b < fillerBoxes.size(); ++b) {
        const std::string at = Index("fillerBoxes", b);
        ValidatePiece(fillerBoxes[b], at, out);
        named(fillerBoxes[b].name, at + ".name");
        // This comes on top of the general footprint check: a box of 2 by 1 passes ValidatePiece
        // and is still refused here.
        if (fillerBoxes[b].size != std::vector<int>{1, 1})
            out.push_back(At(at + ".size", "a filler box takes one cell"));
    }
    if (pathTile.empty())
        out.push_back(At("pathTile", "the debug marker needs a template name"));
}

}  // namespace game::content
