#pragma once
// A UI text: the string a label shows. Drawing comes with the UI renderer.

#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/object/Component.h"

namespace platform {

class Text : public Component {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text); }

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

private:
    std::string text_;
    Color color_ = Color::Black();
};

}  // namespace platform
