/*
 * Walks a record's fields against a table of limits while keeping two strings in step: path_ with
 * real indices for messages and key_ with empty brackets for the lookup. Each push returns the
 * lengths to restore, and the matching Pop cuts both strings back. Number and List look up key_
 * and report under path_.
 */
#include "scene/content/ContentLimits.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace game::content {
namespace {

// Whole numbers as such (content integers reach 2^31), the rest as short decimals.
std::string Describe(double value) {
    char text[48];
    // The 1e15 bound keeps the cast to 64 bits in range. 65.0 prints as 65, and 0.01 as 0.01.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(value));
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

ContentLimits::ContentLimits(std::string_view file, std::span<const FieldLimit> limits,
                             std::vector<std::string>& errors)
    : file_(file), limits_(limits), errors_(errors) {}

ContentLimits::~ContentLimits() {
    // With 53 errors found, 50 lines are kept and this adds "3 more errors".
    if (found_ > kMaxErrorsPerFile)
        errors_.push_back(std::string(file_) + ": " + std::to_string(found_ - kMaxErrorsPerFile) +
                          " more errors");
}

const FieldLimit* ContentLimits::Find() const {
    for (const FieldLimit& limit : limits_)
        if (limit.path == key_)
            return &limit;
    return nullptr;
}

void ContentLimits::Number(double value) {
    const FieldLimit* limit = Find();
    if (limit == nullptr) {
        Report("no limit is declared for this number");
    } else if (!(value >= limit->min)) {
        Report(Describe(value) + " is below " + Describe(limit->min));
    } else if (!(value <= limit->max)) {
        Report(Describe(value) + " is above " + Describe(limit->max));
    }
}

bool ContentLimits::List(std::size_t size) {
    const FieldLimit* limit = Find();
    if (limit == nullptr) {
        Report("no limit is declared for this list");
        return false;
    }
    const auto count = static_cast<double>(size);
    if (count < limit->min) {
        Report(std::to_string(size) + " entries, at least " + Describe(limit->min) + " are needed");
        return true;  // short: still walked
    }
    if (count > limit->max) {
        Report(std::to_string(size) + " entries, at most " + Describe(limit->max) + " are allowed");
        return false;
    }
    return true;
}

void ContentLimits::Report(const std::string& what) {
    // Counts past the cap too, since Check and the destructor rely on the full number.
    if (found_++ < kMaxErrorsPerFile)
        errors_.push_back(std::string(file_) + ": " + path_ + ": " + what);
}

ContentLimits::Mark ContentLimits::Push(std::string_view name) {
    // Taken before the dot is added, so Pop removes the dot as well.
    const Mark mark{path_.size(), key_.size()};
    if (!path_.empty()) {
        path_ += '.';
        key_ += '.';
    }
    path_ += name;
    key_ += name;
    return mark;
}

ContentLimits::Mark ContentLimits::PushIndex(std::size_t index) {
    const Mark mark{path_.size(), key_.size()};
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
    // Entry 3 of templates becomes templates[3] in the path but templates[] in the key, so one
    // table row covers all entries.
    key_ += "[]";
    return mark;
}

void ContentLimits::Pop(Mark mark) {
    path_.resize(mark.path);
    key_.resize(mark.key);
}

}  // namespace game::content
