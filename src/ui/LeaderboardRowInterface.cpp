/*
 * Fills a row's texts, colours and cat picture in one SetData call, passing over each part that is
 * not set. The plain colours are read from the row's own parts before the first write, so a row
 * can go from highlighted back to plain. The picture depends on two item lookups that must both
 * succeed.
 */
#include "ui/LeaderboardRowInterface.h"

#include "data/LeaderboardText.h"

namespace game {
namespace {
// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. For "é",
// bytes C3 A9, C3 counts and A9 does not, giving 1 where size() gives 2.
std::size_t Characters(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}
}  // namespace

const PurchasableItem* LeaderboardRowInterface::Find(const std::string& prefName) const {
    // Without this, an empty name would match an item whose prefName is empty too.
    if (prefName.empty())
        return nullptr;
    for (const PurchasableItemPtr& item : items)
        if (item && item->prefName == prefName)
            return item.get();
    return nullptr;
}

void LeaderboardRowInterface::RecordColours() {
    // Once only: a second reading could take the highlight colours for the plain ones.
    if (coloursRecorded)
        return;
    coloursRecorded = true;
    const platform::Handle<platform::Text>* texts[3] = {&PositionText, &DisplayNameText,
                                                        &ScoreText};
    for (int i = 0; i < 3; ++i)
        if (const platform::Text* t = texts[i]->Get())
            textColours[i] = t->GetColor();
    if (const platform::UiImage* b = Background.Get())
        backgroundColour = b->color;
}

void LeaderboardRowInterface::SetData(int position, const std::string& displayName, int score,
                                      const SkinSetServerStruct& skins, bool highlight) {
    RecordColours();
    highlighted = highlight;
    if (platform::Text* t = PositionText.Get())
        t->SetText(std::to_string(position));
    if (platform::Text* t = DisplayNameText.Get()) {
        t->SetText(displayName);
        // A name of 14 characters keeps size 22; one of 15 drops to 16.
        t->SetFontSize(Characters(displayName) > kLongNameCharacters ? kLongNameFontSize
                                                                     : kNameFontSize);
    }
    if (platform::Text* t = ScoreText.Get())
        t->SetText(LeaderboardText::Time(score));
    platform::Text* texts[3] = {PositionText.Get(), DisplayNameText.Get(), ScoreText.Get()};
    for (int i = 0; i < 3; ++i)
        if (texts[i] != nullptr)
            texts[i]->SetColor(highlight ? HighlightColor : textColours[i]);
    if (platform::UiImage* b = Background.Get())
        b->color = highlight ? HighlightBackground : backgroundColour;

    // Both the fur and the eyes must be known items, else no cat is drawn at all.
    const PurchasableItem* eyes = Find(skins.eyes);
    const PurchasableItem* body = Find(skins.skin);
    const bool shown = eyes != nullptr && body != nullptr;
    if (platform::UiImage* s = Skin.Get()) {
        s->sprite = shown ? body->icon : nullptr;
        // A known fur without an icon turns the image off too, instead of leaving it enabled with
        // no sprite.
        s->SetEnabled(shown && s->sprite != nullptr);
    }
    if (platform::UiImage* e = Eyes.Get()) {
        platform::SpritePtr layer;
        if (shown)
            layer = EyesLayer ? EyesLayer(*eyes) : eyes->icon;
        e->sprite = layer;
        e->SetEnabled(layer != nullptr);
    }
}

}  // namespace game
