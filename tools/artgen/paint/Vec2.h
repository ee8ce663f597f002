#pragma once
// A 2D point or offset in pixels of a picture (x to the right, y down).

#include <algorithm>
#include <cmath>

namespace artgen {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }

    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 Abs(Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
    static Vec2 Max(Vec2 v, float m) { return {std::max(v.x, m), std::max(v.y, m)}; }
    // Turns v by the angle (radians, clockwise on screen since y points down).
    static Vec2 Rotate(Vec2 v, float angle) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    // The point at angle (radians, 0 = right, clockwise on screen) and distance r from c.
    static Vec2 Polar(Vec2 c, float r, float angle) {
        return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
    }
};

}  // namespace artgen
