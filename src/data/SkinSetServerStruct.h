#pragma once
// The chosen cosmetic of each of the four slots, as stored under "Skins", kept on the backend
// and carried in the avatar text of the leaderboard:
// {"skin":"red_skin","eyes":"eyes_0","run":"noruneffect","boom":"impact_boom"}.
// The member order (run before boom) is the stored format.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

// Slot (item type) -> item name.
using SkinDictionary = std::map<std::string, std::string, std::less<>>;

struct SkinSetServerStruct {
    static constexpr std::string_view SkinSlot = "skin";
    static constexpr std::string_view EyesSlot = "eyes";
    static constexpr std::string_view BoomSlot = "boom";
    static constexpr std::string_view RunSlot = "run";

    std::string skin;
    std::string eyes;
    std::string run;
    std::string boom;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("skin", self.skin);
        v("eyes", self.eyes);
        v("run", self.run);
        v("boom", self.boom);
    }

    // Reads a JSON text leniently: slots it lacks or cannot read stay empty, other members
    // are ignored, and a text that is not a JSON object gives four empty slots. Never logs:
    // the text may be another player's avatar, so the caller decides what to say.
    static SkinSetServerStruct FromString(std::string_view jsonstr);
    // The compact JSON text, members in the stored order (the name is the game's own).
    std::string ToSting() const;
    // The four slots as a dictionary.
    SkinDictionary ToDictionary() const;
    // The four slots taken from a dictionary; a slot it lacks is empty.
    static SkinSetServerStruct FromDictionary(const SkinDictionary& keys);
};

}  // namespace game
