#pragma once
// The cosmetics text read back from the backend ("Skins") is outside input: only slots
// naming an item the player owns (or already wears) are kept, so a tampered or stale
// value can never dress the cat in something it has not got.

#include <string>
#include <string_view>

namespace game {

class CatProfile;

class ServerSkins {
public:
    static constexpr std::size_t kMaxText = 4096;

    // A SkinSetServerStruct text holding the acceptable slots (others empty), ready for
    // CatProfile::SkinsFromString; "" when nothing is acceptable.
    static std::string OwnedOnly(const CatProfile& profile, std::string_view text);
};

}  // namespace game
