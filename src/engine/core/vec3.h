/*
 * Plain value arithmetic on three floats, used by the random points as well as by scene code.
 * Operators return new vectors, and the compound forms change the vector in place. Distance and
 * Normalized go through Magnitude, while Project works from dot products and so needs no square
 * root. A Vec2 converts to a Vec3 without a cast, and xy() goes back by dropping z.
 */
#pragma once
// A 3D float vector: positions, directions, scales and Euler angles of scene nodes.

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/vec2.h"

namespace facet::engine {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit on purpose of use: a Vec2 can be passed where a Vec3 is expected and lands on z
    // = 0.
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Exact comparison of each component; a vector holding a NaN is not equal even to itself.
    constexpr bool operator==(const Vec3&) const = default;

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec3 Normalized() const {
        const float m = Magnitude();
        // Lengths up to 1e-5 give the zero vector, so a caller that needs a real direction must
        // handle zero.
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }

    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping a and b flips the sign. Right cross Up gives (0, 0, 1), which
    // is Forward.
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        // With t held to 0..1 the result does not overshoot either end.
        t = Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Per component; a NaN gives way to the other value, as std::fmin and std::fmax do, but
    // without their library calls (a mesh's bounds take two per vertex).
    static Vec3 Min(Vec3 a, Vec3 b) { return {Lower(a.x, b.x), Lower(a.y, b.y), Lower(a.z, b.z)}; }
    static Vec3 Max(Vec3 a, Vec3 b) {
        return {Higher(a.x, b.x), Higher(a.y, b.y), Higher(a.z, b.z)};
    }
    // When b is NaN the comparison is false and a is returned; when a is NaN the isnan test picks
    // b. Only two NaNs give a NaN.
    static float Lower(float a, float b) { return b < a || std::isnan(a) ? b : a; }
    static float Higher(float a, float b) { return b > a || std::isnan(a) ? b : a; }
    // Projection of v onto the direction of n (zero for a zero-length n).
    static Vec3 Project(Vec3 v, Vec3 n) {
        const float sq = Dot(n, n);
        // Dividing by the squared length means n need not be a unit vector: v = (3, 4, 0) on n =
        // (2, 0, 0) gives 6 / 4 = 1.5, so (3, 0, 0). The limit is on the squared length, so it
        // matches a length of 1e-6.
        return sq < 1e-12f ? Vec3{} : n * (Dot(v, n) / sq);
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace facet::engine
