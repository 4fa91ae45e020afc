/*
 * Builds rotations from an axis or Euler angles, combines and blends them, and reads the angles
 * back. In a product the right-hand rotation happens first, and the rotating code takes its input
 * to be of unit length. Since q and -q are the same turn, Slerp and Angle both allow for the sign.
 */
#include "engine/core/quat.h"

#include <cmath>

namespace facet::engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    // An axis without a direction gives no turn.
    if (n.SqrMagnitude() == 0.0f)
        return Identity();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first, so the order is z, x, y; EulerAngles depends on it.
Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
           AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w(q × v) + 2q × (q × v)
    const Vec3 q{x, y, z};
    const Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
}

Quat Quat::Normalized() const {
    const float m = std::sqrt(Dot(*this, *this));
    // Too short to hold a direction, and dividing by it would blow up.
    if (m < 1e-12f)
        return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but takes the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) almost zero as a divisor, so a straight blend,
    // brought back to unit length, stands in.
    if (d > 0.9995f) {
        const Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
    // Rounding can lift the dot product just over 1, where acos has no answer. Turns under about
    // 0.16 degrees then read as 0.
    const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz, read back from the rotation matrix's elements.
    const float xx = x * x, yy = y * y, zz = z * z;
    const float r02 = 2 * (x * z + w * y), r22 = 1 - 2 * (xx + yy);
    const float r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (xx + zz);
    const float r12 = 2 * (y * z - w * x), r00 = 1 - 2 * (yy + zz), r20 = 2 * (x * z - w * y);
    const float sinX = Clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey;
    float ez;
    // Both atan2 pairs carry the cosine of x as a factor; within about 0.26 degrees of a right
    // angle it is too small to trust.
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {  // gimbal lock: put all of the turn about the vertical axis
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    // Negative angles move up a full turn: -30 becomes 330.
    auto wrap = [](float a) {
        a *= kRad2Deg;
        return a < 0.0f ? a + 360.0f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace facet::engine
