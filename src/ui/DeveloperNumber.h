#pragma once
// Numbers typed into the developer panel: the whole text must be one finite number (spaces
// around it allowed). No exceptions, no "nan" or "inf", nothing left over.

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace game {

struct DeveloperNumber {
    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    }

    static std::optional<float> Float(std::string_view text) {
        text = Trim(text);
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
            !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    static std::optional<int> Int(std::string_view text) {
        text = Trim(text);
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }
};

}  // namespace game
