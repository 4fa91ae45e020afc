/*
 * Plain value arithmetic on two floats: operators return new vectors, and the compound forms
 * change the vector in place. Length, distance and normalising all rest on SqrMagnitude. The
 * functions that need a square root or Clamp01 are not constexpr, while the basic operators are.
 */
#pragma once
// A 2D float vector: picture-plane points, texture coordinates, interface positions.

#include <cmath>

#include "engine/core/mathf.h"

namespace facet::engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked; Normalized makes its own length test before dividing.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the floats exactly, with no tolerance, so results that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;

    // Needs no square root, so it is the cheaper choice for comparing lengths.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector shorter than 1e-5 normalises to zero rather than to a division by (almost) zero.
    Vec2 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }

    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        // Holds t to 0..1, so the result stays between a and b instead of running past them: t =
        // 1.5 gives the same as t = 1.
        t = Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace facet::engine
