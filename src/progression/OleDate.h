#pragma once
// Moments as OLE Automation dates (days since 30 December 1899, a double), the form the
// daily tasks store their generation moment in. The text is written with a decimal point
// whatever the locale; reading takes a point or a comma.

#include <optional>
#include <string>
#include <string_view>

namespace game {

class OleDate {
public:
    // Now, from the system clock.
    static double Now();
    static std::string ToText(double date);
    // Nothing for a text that is not a finite number.
    static std::optional<double> Parse(std::string_view text);
};

}  // namespace game
