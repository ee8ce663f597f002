#pragma once
// One line of a content file's table of limits (see ContentLimits.h for how a file declares
// them).

#include <string_view>

namespace game::content {

struct FieldLimit {
    // The field as the record's Fields list names it, "[]" standing for every element:
    // "templates[].maxLength", "cat.bodySize[]". A list's path limits its length.
    std::string_view path;
    double min = 0;
    double max = 0;
};

}  // namespace game::content
