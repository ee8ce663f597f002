#pragma once
// Small pieces the content checks share: the "<file>: <field>: <what>" line, a field path
// with an index, and the odometer that walks every combination of a path laying's column
// draws (so a check sees every path a room can get, not one random one).

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game::content {

inline std::string At(std::string_view file, const std::string& field, const std::string& what) {
    return std::string(file) + ": " + field + ": " + what;
}

inline std::string Index(const std::string& base, std::size_t i) {
    return base + "[" + std::to_string(i) + "]";
}

// Stands in for the random column draws of LayRoomPaths: each call returns the present
// choice of its draw in [lo, hi), and Next moves on to the next combination.
class Odometer {
public:
    int operator()(int lo, int hi) {
        const int n = std::max(1, hi - lo);
        if (at_ == choice_.size()) {
            choice_.push_back(0);
            span_.push_back(n);
        } else {
            span_[at_] = n;
        }
        const int c = std::min(choice_[at_], n - 1);
        ++at_;
        return lo + c;
    }
    // Moves on to the next combination; false once all were seen.
    bool Next() {
        at_ = 0;
        for (std::size_t i = choice_.size(); i-- > 0;) {
            if (++choice_[i] < span_[i]) {
                choice_.resize(i + 1);
                span_.resize(i + 1);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<int> choice_;
    std::vector<int> span_;
    std::size_t at_ = 0;
};

}  // namespace game::content
