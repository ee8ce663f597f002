/*
 * Converts the four cosmetic slots between JSON text, record and dictionary, so callers can loop
 * over slots by name and still store a fixed format.
 */
#include "data/SkinSetServerStruct.h"

#include "platform/json/Json.h"

namespace game {
namespace {

std::string Lookup(const SkinDictionary& keys, std::string_view slot) {
    const auto it = keys.find(slot);
    return it == keys.end() ? std::string() : it->second;
}

}  // namespace

SkinSetServerStruct SkinSetServerStruct::FromString(std::string_view jsonstr) {
    SkinSetServerStruct record;
    platform::FromJson(jsonstr, record);
    return record;
}

std::string SkinSetServerStruct::ToSting() const {
    return platform::ToJson(*this);
}

// All four keys are present even when their names are empty. The map sorts them by key; the stored
// order comes from Fields, so a round trip keeps it.
SkinDictionary SkinSetServerStruct::ToDictionary() const {
    SkinDictionary keys;
    keys.emplace(SkinSlot, skin);
    keys.emplace(EyesSlot, eyes);
    keys.emplace(BoomSlot, boom);
    keys.emplace(RunSlot, run);
    return keys;
}

SkinSetServerStruct SkinSetServerStruct::FromDictionary(const SkinDictionary& keys) {
    SkinSetServerStruct record;
    record.skin = Lookup(keys, SkinSlot);
    record.eyes = Lookup(keys, EyesSlot);
    record.boom = Lookup(keys, BoomSlot);
    record.run = Lookup(keys, RunSlot);
    return record;
}

}  // namespace game
