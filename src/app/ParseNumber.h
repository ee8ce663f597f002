#pragma once
// Command-line numbers: the whole argument must be a number.

#include <cstdlib>

inline bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}
