#pragma once
// The preview cat of the profile window's store: a cat of its own that wears the equipped
// skin, runs and zigzags by itself, leans into its turns and shows the effect of the tile
// last pressed (the prints of the footsteps, the rainbow trail). It lives outside the
// camera's view and is shown in the window, between the tabs and the tiles.

#include <vector>

#include "store/PurchasableItem.h"

namespace platform {
class Scene;
}

namespace game::content {
class GameContent;
}

namespace game::scene::screens {

// Under the window named "ProfileWindow" (nothing without one); the tiles named
// "Tile <item>" get the preview of their item on their press.
void BuildStorePreview(platform::Scene& scene, const content::GameContent& content,
                       const std::vector<PurchasableItemPtr>& items);

}  // namespace game::scene::screens
