/*
 * Builds the cat's four animation sets from one parsed JSON document. FromDocument calls Part for
 * each name, and Part appends its problems to the shared error list and returns, so one bad set
 * does not stop the rest. SceneSprites supplies the picture lookup passed in.
 */
#include "scene/content/CatAnimations.h"

#include <string>

#include "platform/render/SpriteLibrary.h"
#include "scene/SpriteLookup.h"

namespace game::content {

std::shared_ptr<const platform::AnimationSet> CatAnimations::Part(
    const platform::JsonDocument& doc, std::string_view name, const platform::SpriteLookup& sprites,
    std::vector<std::string>& errors) {
    const std::string prefix = std::string(kFile) + ": " + std::string(name) + ": ";
    const platform::JsonNode node = doc.Root().Find(name);
    if (!node.Is(platform::JsonType::Object)) {
        errors.push_back(prefix + "expected an animation set");
        return nullptr;
    }
    auto load = platform::AnimationSetLoader::SetFromNode(node, sprites, prefix);
    for (const std::string& e : load.errors.Errors())
        errors.push_back(e);
    // The loader can count more errors than it keeps: with 25 counted and 20 kept, this adds "5
    // more errors".
    if (load.errors.ErrorCount() > load.errors.Errors().size())
        errors.push_back(prefix +
                         std::to_string(load.errors.ErrorCount() - load.errors.Errors().size()) +
                         " more errors");
    return load.value;
}

CatAnimations CatAnimations::FromDocument(const platform::JsonDocument& doc,
                                          const platform::SpriteLookup& sprites,
                                          std::vector<std::string>& errors) {
    CatAnimations out;
    if (!doc.Ok()) {
        errors.push_back(std::string(kFile) + ": " + doc.Error());
        return out;
    }
    out.body = Part(doc, "body", sprites, errors);
    out.head = Part(doc, "head", sprites, errors);
    out.boom = Part(doc, "boom", sprites, errors);
    out.hitMark = Part(doc, "hitMark", sprites, errors);
    return out;
}

platform::SpriteLookup CatAnimations::SceneSprites() {
    // The library is checked once, when the lookup is made; the returned function then asks
    // FindSprite for each name.
    if (platform::SpriteLibrary::Current() != nullptr)
        return [](std::string_view name) { return FindSprite(name); };
    // Static, so the lambda can use it without a capture and every headless lookup returns the
    // same sprite.
    static const platform::SpritePtr blank = std::make_shared<platform::Sprite>();
    return [](std::string_view) { return blank; };
}

}  // namespace game::content
