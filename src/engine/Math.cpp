/*
 * Holds the longer scalar and quaternion routines. LookRotation builds an orthonormal basis and
 * converts it to a quaternion, and ToEuler goes the other way, reading angles from matrix entries.
 */
#include "engine/Math.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (d < 0) d += 360.0f;
    // fmod of a value just below 0 may round to 360 itself.
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

float PingPong(float t, float length) {
    if (length <= 0) return 0;
    float r = std::fmod(t, 2 * length);
    if (r < 0) r += 2 * length;
    // Folds the second half of the period back: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    return length - std::fabs(r - length);
}

Quat Quat::Normalized() const {
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to divide by; the result is the identity rotation.
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f == Vec3{}) return {};
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // The cross product vanishes when up is zero or parallel to f. The substitute is the y axis,
    // or z when f is itself nearly vertical.
    if (r == Vec3{}) r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{0, 0, 1}, f).Normalized();
    const Vec3 u = Vec3::Cross(f, r);
    // The matrix with the columns r, u, f, turned into a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is known to be large, which keeps s away
    // from zero. Here w is above 0.5, so s is above 2; otherwise the largest diagonal entry picks
    // x, y or z.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vec3 Quat::ToEuler() const {
    // FromEuler builds Ry * Rx * Rz; read the angles back from that matrix.
    const float r12 = 2 * (y * z - w * x);
    const float r02 = 2 * (x * z + w * y), r22 = 1 - 2 * (x * x + y * y);
    const float r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z);
    const float sx = -r12;
    float ex, ey, ez;
    // Near the poles cos(ex) is almost 0, and the atan2 arguments of the other branch shrink with
    // it to noise. The limit also keeps asin within its domain when rounding pushes sx past 1.
    if (std::fabs(sx) > 0.99999f) {
        // Looking straight up or down: the roll folds into the yaw.
        ex = sx > 0 ? 90.0f : -90.0f;
        const float r00 = 1 - 2 * (y * y + z * z), r20 = 2 * (x * z - w * y);
        ey = std::atan2(-r20, r00) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sx) * kRadToDeg;
        ey = std::atan2(r02, r22) * kRadToDeg;
        ez = std::atan2(r10, r11) * kRadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
