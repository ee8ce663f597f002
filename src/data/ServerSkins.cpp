/*
 * Filters a cosmetics text slot by slot against the profile, blanking each refused name and
 * keeping its slot.
 */
#include "data/ServerSkins.h"

#include "data/CatProfile.h"
#include "data/SkinSetServerStruct.h"

namespace game {

std::string ServerSkins::OwnedOnly(const CatProfile& profile, std::string_view text) {
    // Length is checked before parsing; a text of exactly 4096 bytes still passes.
    if (text.empty() || text.size() > kMaxText)
        return {};
    SkinDictionary slots = SkinSetServerStruct::FromString(text).ToDictionary();
    bool any = false;
    for (auto& [slot, name] : slots) {
        const bool acceptable =
            !name.empty() && (profile.HaveItem(name) || profile.GetSkinActive(slot, name));
        if (!acceptable)
            name.clear();
        any = any || acceptable;
    }
    return any ? SkinSetServerStruct::FromDictionary(slots).ToSting() : std::string();
}

}  // namespace game
