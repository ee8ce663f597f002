#pragma once
// The room dressing and the cosmetics that show in the run, built from the dressing file
// (Data/Dressing.json): the fog and the palette recolouring of every room copy, the fade
// of furniture the cat passes behind, and the flowers running effect on the cat.

#include <vector>

#include "store/PurchasableItem.h"

namespace platform {
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace game {
class CatController;
}

namespace game::content {
class GameContent;
struct DressingFile;
}  // namespace game::content

namespace game::scene {

// A room copy's FogOfWar and, when its template has a palette, its ReColor. The fog owns
// the renderers' own colours, so the tints the recipe gave them move into their material
// colour first (the drawing multiplies the two, so the room looks the same).
void DressRoom(platform::GameObject& root, const content::DressingFile& dressing,
               std::string_view templateName);
// Moves a renderer's colour into its material colour and leaves its own colour white.
void KeepTintUnderFog(platform::SpriteRenderer& sr);
// The fade of a piece of furniture, on its picture (the first sprite under the root).
void DressFurniture(platform::GameObject& root, const content::DressingFile& dressing);
// The flowers effect on the cat, following the item the dressing file names.
void AddFlowers(CatController& cat, const std::vector<PurchasableItemPtr>& items,
                const content::DressingFile& dressing);

}  // namespace game::scene
