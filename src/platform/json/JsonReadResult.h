#pragma once
// What reading a record from JSON found wrong. Reading never throws; it reports here.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class JsonReadResult {
public:
    // Hostile input could produce one error per array element; the first ones are kept
    // as text, the rest are only counted.
    static constexpr std::size_t kMaxKeptErrors = 50;

    bool Ok() const { return errorCount_ == 0; }
    // One line each, like "Items[2].count: expected a number, got a string".
    const std::vector<std::string>& Errors() const { return errors_; }
    // All errors seen, including those not kept.
    std::size_t ErrorCount() const { return errorCount_; }
    // "ok", or "3 errors, first: <first error>" (always one line).
    std::string Summary() const;

    void AddError(std::string text);

private:
    std::vector<std::string> errors_;
    std::size_t errorCount_ = 0;
};

}  // namespace platform
