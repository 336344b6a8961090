#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Zero stays zero.
    Vec3 Normalized() const {
        const float l = Length();
        return l > 1e-12f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // The angle between two directions in degrees, 0 when either is zero.
    static float Angle(Vec3 a, Vec3 b);
    // Moves `from` towards `to` by at most `maxDistance`, never past it.
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance);
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Colour with components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color a, Color b) = default;
    static Color FromRgb(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
};

// An axis-aligned rectangle: (x, y) is its minimum corner (bottom left, y grows upwards).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(Rect a, Rect b) = default;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// 1 - |r - 1| with r = t modulo 2: a triangle wave between 0 and `length` (here 1).
float PingPong(float t, float length);

inline float Vec3::Angle(Vec3 a, Vec3 b) {
    const float la = a.Length(), lb = b.Length();
    if (la < 1e-12f || lb < 1e-12f) return 0;
    float c = Dot(a, b) / (la * lb);
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29577951308232f;
}

inline Vec3 Vec3::MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const Vec3 d = to - from;
    const float l = d.Length();
    if (l <= maxDistance || l < 1e-12f) return to;
    return from + d * (maxDistance / l);
}

}  // namespace engine

namespace engine {

// Rotation as a unit quaternion.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    // Euler angles in degrees, applied z, then x, then y (the usual order of game engines).
    static Quat FromEuler(Vec3 degrees) {
        const float k = 3.14159265358979f / 360.0f;
        const float cx = std::cos(degrees.x * k), sx = std::sin(degrees.x * k);
        const float cy = std::cos(degrees.y * k), sy = std::sin(degrees.y * k);
        const float cz = std::cos(degrees.z * k), sz = std::sin(degrees.z * k);
        Quat qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        return qy * qx * qz;
    }
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Vec3 Rotate(Vec3 v) const {
        // v' = q v q*
        const Vec3 u{x, y, z};
        const auto cross = [](Vec3 a, Vec3 b) {
            return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        const Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    friend bool operator==(Quat a, Quat b) = default;

    Quat Inverse() const { return {-x, -y, -z, w}; }  // of a unit quaternion
    // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
    // A zero forward gives no rotation; a forward parallel to `up` picks another up.
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    // Euler angles in degrees, each in [0, 360), the inverse of FromEuler.
    Vec3 ToEuler() const;
    Quat Normalized() const;
};

}  // namespace engine
