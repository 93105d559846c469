#pragma once

#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Space is left-handed: x right, y up, z forward. Angles are degrees. Screen positions start at the lower left.
namespace KIVO {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 VEC_RIGHT{1, 0, 0};
inline constexpr Vec3 VEC_UP{0, 1, 0};
inline constexpr Vec3 VEC_FORWARD{0, 0, 1};
inline constexpr Quat NO_ROTATION{1, 0, 0, 0};

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Turns about z, then x, then y.
Quat Euler(Vec3 degrees);
/// The inverse of `Euler`, each angle from 0 up to 360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation whose z axis is `forward` and whose y axis leans towards `up`.
Quat LookRotation(Vec3 forward, Vec3 up = VEC_UP);
/// From 0 to 180.
float Angle(Vec3 a, Vec3 b);
float Angle(Quat a, Quat b);
/// The shortest turn from one angle to another, from -180 to 180.
float DeltaAngle(float from, float to);
/// Turns the direction along the arc and blends the length. `t` is not clamped.
Vec3 SlerpUnclamped(Vec3 from, Vec3 to, float t);
Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);

/// Eight bits a channel, sRGB, straight alpha.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

/// Channels from 0 to 1, sRGB, straight alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    static constexpr Color From(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    static constexpr Color From(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Vec4 ToVec4() const { return {r, g, b, a}; }
    Color32 ToColor32() const;
    bool operator==(const Color&) const = default;
};

/// One channel from sRGB to linear light and back, both from 0 to 1: lighting is worked out in linear colour, glTF's
/// colour factors are linear, and ours are sRGB.
double SrgbToLinear(double srgb);
double LinearToSrgb(double linear);

inline Color Mix(Color from, Color to, float t) {
    return Color::From(glm::mix(from.ToVec4(), to.ToVec4(), t));
}

/// (x, y) is the lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    /// Of size zero where the two do not meet.
    Rect Intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  ///< half the size

    static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    void Encapsulate(Vec3 point) { *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& o) { *this = FromCorners(glm::min(Min(), o.Min()), glm::max(Max(), o.Max())); }
    /// The smallest box around this one once it is moved by `matrix`.
    Bounds Transformed(const Mat4& matrix) const;
    bool operator==(const Bounds&) const = default;
};

}  // namespace KIVO
