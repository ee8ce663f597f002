#include "scene/SpriteLookup.h"

#include <map>
#include <string>

#include "platform/render/SpriteLibrary.h"

namespace game {
namespace {

// Without pictures each name still gets a sprite of its own (no texture, no size): code
// that tells pictures apart (a floor unlike the previous room's) then draws the same random
// numbers as with the art, so a run plays alike with and without pictures.
platform::SpritePtr StandIn(std::string_view name) {
    static std::map<std::string, platform::SpritePtr, std::less<>> standIns;
    auto it = standIns.find(name);
    if (it == standIns.end()) {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = std::string(name);
        it = standIns.emplace(std::string(name), std::move(sprite)).first;
    }
    return it->second;
}

}  // namespace

platform::SpritePtr FindSprite(std::string_view name) {
    if (name.empty())
        return nullptr;
    platform::SpriteLibrary* library = platform::SpriteLibrary::Current();
    return library != nullptr ? library->Get(name) : StandIn(name);
}

}  // namespace game
