/*
 * Counts every read error while keeping only the first texts, so a summary can give the full total
 * and quote the first error.
 */
#include "platform/json/JsonReadResult.h"

namespace platform {

std::string JsonReadResult::Summary() const {
    if (Ok())
        return "ok";
    // There is a text to quote here, since the first AddError finds the list below its cap and
    // stores it.
    const std::string& first = errors_.front();
    if (errorCount_ == 1)
        return "1 error: " + first;
    return std::to_string(errorCount_) + " errors, first: " + first;
}

void JsonReadResult::AddError(std::string text) {
    ++errorCount_;
    if (errors_.size() < kMaxKeptErrors)
        errors_.push_back(std::move(text));
}

}  // namespace platform
