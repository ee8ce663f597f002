/*
 * Answers which palette a room is recoloured from and whether it stays in full fog, and checks the
 * names the dressing data refers to. Both lookups compare names exactly and scan their lists in
 * file order. Check uses PaletteOf to find rooms claimed twice, and it only appends to the error
 * list, so entries already there stay.
 */
#include "scene/content/DressingFile.h"

#include <algorithm>

#include "scene/content/RoomTemplatesFile.h"

namespace game::content {

const DressingFile::Palette* DressingFile::PaletteOf(std::string_view room) const {
    for (const Palette& p : palettes) {
        if (std::find(p.rooms.begin(), p.rooms.end(), room) != p.rooms.end())
            return &p;
    }
    return nullptr;
}

bool DressingFile::AlwaysFogged(std::string_view room) const {
    return std::find(fog.alwaysFog.begin(), fog.alwaysFog.end(), room) != fog.alwaysFog.end();
}

void DressingFile::Check(const RoomTemplatesFile& rooms, const std::vector<std::string>& itemIds,
                         std::vector<std::string>& errors) const {
    const auto known = [&rooms](const std::string& name) {
        return std::any_of(rooms.templates.begin(), rooms.templates.end(),
                           [&name](const auto& t) { return t.name == name; });
    };
    const std::string file(kFile);
    for (std::size_t i = 0; i < fog.alwaysFog.size(); ++i) {
        if (!known(fog.alwaysFog[i]))
            errors.push_back(file + ": fog.alwaysFog[" + std::to_string(i) + "]: no room '" +
                             fog.alwaysFog[i] + "'");
    }
    // Without items (their file is broken, which is reported) there is nothing to look in.
    if (!flowers.item.empty() && !itemIds.empty() &&
        std::find(itemIds.begin(), itemIds.end(), flowers.item) == itemIds.end())
        errors.push_back(file + ": flowers.item: no item '" + flowers.item + "'");
    for (std::size_t p = 0; p < palettes.size(); ++p) {
        const std::string at = file + ": palettes[" + std::to_string(p) + "]";
        // Only earlier palettes are compared, so the first use of a name stands and later ones are
        // reported. A name used three times gives three errors: one at the second palette and two
        // at the third.
        for (std::size_t q = 0; q < p; ++q) {
            if (palettes[q].name == palettes[p].name)
                errors.push_back(at + ".name: '" + palettes[p].name + "' is named twice");
        }
        for (std::size_t r = 0; r < palettes[p].rooms.size(); ++r) {
            const std::string& room = palettes[p].rooms[r];
            const std::string field = at + ".rooms[" + std::to_string(r) + "]: ";
            // PaletteOf returns the first palette listing the room. With a room in palettes 0 and
            // 2, its address differs from that of palettes[2], so the error lands on the later
            // one.
            if (!known(room))
                errors.push_back(field + "no room '" + room + "'");
            else if (PaletteOf(room) != &palettes[p])
                errors.push_back(field + "'" + room + "' has a palette already");
        }
    }
}

}  // namespace game::content
