#pragma once
// The pieces every screen is made of, in one style: dark plates under white text so every
// screen reads over any floor, the UI art's buttons, panels, toggles and fields, texts
// through the phrase tables (they follow a change of language), and a plain colour where
// no art is loaded (headless runs).

#include <string>
#include <string_view>

#include "platform/math/Vec2.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace game::scene::screens {

platform::GameObject& Box(platform::GameObject& parent, const std::string& name,
                          platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size);
// Over the whole parent.
platform::GameObject& Fill(platform::GameObject& parent, const std::string& name);
platform::UiImage& Picture(platform::GameObject& o, std::string_view sprite,
                           platform::Color fallback = {0.1f, 0.1f, 0.14f, 0.85f});
// A text of its own (not a phrase): numbers, or text from outside.
platform::Text& Plain(platform::GameObject& parent, const std::string& name, platform::Vec2 anchor,
                      platform::Vec2 position, platform::Vec2 size, int fontSize,
                      bool bold = false);
// A phrase with arguments, re-formatted when the language changes.
platform::LocalizedText& Phrase(platform::GameObject& parent, const std::string& name,
                                std::string_view phrase, platform::Vec2 anchor,
                                platform::Vec2 position, platform::Vec2 size, int fontSize,
                                bool bold = false);
platform::Button& TextButton(platform::GameObject& parent, const std::string& name,
                             std::string_view colour, std::string_view phrase,
                             platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size);
platform::Button& IconButton(platform::GameObject& parent, const std::string& name,
                             std::string_view icon, platform::Vec2 anchor, platform::Vec2 position,
                             float size);
platform::Toggle& Switch(platform::GameObject& parent, const std::string& name,
                         platform::Vec2 anchor, platform::Vec2 position);
platform::InputField& Field(platform::GameObject& parent, const std::string& name,
                            platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size);
// A dark veil over the whole parent, for windows over the game.
platform::GameObject& Shade(platform::GameObject& parent, const std::string& name, float alpha);
// A button over the object's own picture that keeps the picture's colour.
platform::Button& TapArea(platform::GameObject& o);
// The back key closes the window shown with `open` as a press on `close` does.
void CloseOnBack(platform::GameObject& open, platform::Button& close);
// An icon and a number on a plate (hearts, coins, time).
platform::Text& Counter(platform::GameObject& parent, const std::string& name,
                        std::string_view icon, platform::Vec2 anchor, platform::Vec2 position,
                        float width);

}  // namespace game::scene::screens
