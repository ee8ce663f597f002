#pragma once
// One row of the leaderboard screen: place, name, best time and a small picture of that
// player's cat (the fur's portrait with the chosen eyes laid over it). The player's own
// row is drawn in the highlight colours. The name is outside text, already cleaned; it is
// shown as plain text, smaller when it is long so it stays in its column.

#include <functional>
#include <string>
#include <vector>

#include "data/ILeaderBoardRow.h"
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "store/PurchasableItem.h"

namespace game {

class LeaderboardRowInterface : public platform::Component, public ILeaderBoardRow {
public:
    static constexpr int kNameFontSize = 22;
    static constexpr int kLongNameFontSize = 16;
    static constexpr std::size_t kLongNameCharacters = 14;

    platform::Handle<platform::Text> PositionText;
    platform::Handle<platform::Text> DisplayNameText;
    platform::Handle<platform::Text> ScoreText;
    platform::Color HighlightColor{0.35f, 0.2f, 0.0f, 1.0f};
    // The row's plate; in the highlight colour on the player's own row (optional).
    platform::Handle<platform::UiImage> Background;
    platform::Color HighlightBackground{1.0f, 0.82f, 0.3f, 1.0f};
    platform::Handle<platform::UiImage> Eyes;
    platform::Handle<platform::UiImage> Skin;
    // The cosmetic items whose pictures can be shown.
    std::vector<PurchasableItemPtr> items;
    // The picture of an eyes item laid over the portrait; null keeps the portrait's own
    // eyes. Unset: the item's icon.
    std::function<platform::SpritePtr(const PurchasableItem&)> EyesLayer;

    void SetData(int position, const std::string& displayName, int score,
                 const SkinSetServerStruct& skins, bool highlight) override;

    bool Highlighted() const { return highlighted; }

private:
    const PurchasableItem* Find(const std::string& prefName) const;
    void RecordColours();

    bool coloursRecorded = false;
    bool highlighted = false;
    platform::Color textColours[3];
    platform::Color backgroundColour;
};

}  // namespace game
