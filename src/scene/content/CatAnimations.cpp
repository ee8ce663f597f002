#include "scene/content/CatAnimations.h"

#include <string>

#include "platform/render/SpriteLibrary.h"
#include "scene/SpriteLookup.h"

namespace game::content {

CatAnimations CatAnimations::FromDocument(const platform::JsonDocument& doc,
                                          const platform::SpriteLookup& sprites,
                                          std::vector<std::string>& errors) {
    CatAnimations out;
    const std::string file(kFile);
    if (!doc.Ok()) {
        errors.push_back(file + ": " + doc.Error());
        return out;
    }
    const auto part = [&](const char* name) -> std::shared_ptr<const platform::AnimationSet> {
        const platform::JsonNode node = doc.Root().Find(name);
        if (!node.Is(platform::JsonType::Object)) {
            errors.push_back(file + ": " + name + ": expected an animation set");
            return nullptr;
        }
        auto load =
            platform::AnimationSetLoader::SetFromNode(node, sprites, file + ": " + name + ": ");
        for (const std::string& e : load.errors.Errors())
            errors.push_back(e);
        if (load.errors.ErrorCount() > load.errors.Errors().size())
            errors.push_back(
                file + ": " + name + ": " +
                std::to_string(load.errors.ErrorCount() - load.errors.Errors().size()) +
                " more errors");
        return load.value;
    };
    out.body = part("body");
    out.head = part("head");
    return out;
}

platform::SpriteLookup CatAnimations::SceneSprites() {
    if (platform::SpriteLibrary::Current() != nullptr)
        return [](std::string_view name) { return FindSprite(name); };
    static const platform::SpritePtr blank = std::make_shared<platform::Sprite>();
    return [](std::string_view) { return blank; };
}

}  // namespace game::content
