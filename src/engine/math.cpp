/*
 * Works out rotations, angles, colours and boxes for the engine's left-handed space. Directions
 * too short to normalise get a fallback, so that no NaN spreads from them. SlerpUnclamped builds
 * on Angle and AngleAxis, and EulerAngles undoes the turn order that Euler sets, so those two must
 * change together.
 */
#include "engine/math.h"

#include <cmath>

namespace KIVO {
namespace {

constexpr float TINY = 1e-6f;

Vec3 AnyPerpendicular(Vec3 direction) {
    // Up is nearly parallel to a steep direction and would give a cross product close to zero, so
    // forward takes over there.
    return glm::normalize(glm::cross(std::abs(direction.y) < 0.9f ? VEC_UP : VEC_FORWARD, direction));
}

float WrapDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    // -90 becomes 270, while rounding noise such as -0.00001 becomes 0 instead of almost 360.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
}

uint8_t ToByte(float channel) {
    // Adding 0.5 rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128. NaN fails the comparison and
    // gives 0.
    return channel > 0 ? static_cast<uint8_t>(std::min(channel, 1.0f) * 255 + 0.5f) : 0;
}

}  // namespace

Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, VEC_UP) * AngleAxis(degrees.x, VEC_RIGHT) * AngleAxis(degrees.z, VEC_FORWARD);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // Column 2 is the turned forward axis and this is its horizontal length. As it is never
    // negative, x stays within 90 degrees of level: Euler(100, 0, 0) comes back as (80, 180, 180).
    const double cosX = std::hypot(m[2][0], m[2][2]);
    const float x = WrapDegrees(std::atan2(-m[2][1], cosX));
    // Looking straight up or down, y and z turn about the same axis: y takes it all.
    if (cosX < 1e-4) return {x, WrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {x, WrapDegrees(std::atan2(m[2][0], m[2][2])), WrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const float length = glm::length(axis);
    return length < TINY ? NO_ROTATION : glm::angleAxis(glm::radians(degrees), axis / length);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < TINY) return NO_ROTATION;
    const Vec3 z = glm::normalize(forward);
    const Vec3 side = glm::cross(up, z);
    const Vec3 x = glm::length(side) < TINY ? AnyPerpendicular(z) : glm::normalize(side);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

float Angle(Vec3 a, Vec3 b) {
    // Unlike acos of a dot product, this stays accurate near 0 and 180 and needs no unit vectors.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float Angle(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // q and -q are the same rotation; the absolute w picks the shorter turn.
    return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

float DeltaAngle(float from, float to) {
    // The remainder is taken to the nearest multiple: 350 to 10 is -340, which gives 20.
    return std::remainder(to - from, 360.0f);
}

Vec3 SlerpUnclamped(Vec3 from, Vec3 to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < TINY || toLength < TINY) return glm::mix(from, to, t);
    const Vec3 direction = from / fromLength;
    Vec3 axis = glm::cross(direction, to / toLength);
    // Opposite vectors fix no plane to turn in, so one is chosen.
    if (glm::length(axis) < TINY) axis = AnyPerpendicular(direction);
    return AngleAxis(Angle(from, to) * t, axis) * direction * glm::mix(fromLength, toLength, t);
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

double SrgbToLinear(double srgb) {
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    // The outer max keeps the size from going negative when the two are apart.
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Absolute axes add up how far each local side reaches: extents (2, 1, 1) turned 90 degrees
    // about y give (1, 1, 2).
    const glm::mat3 reach(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
    return {Vec3(matrix * Vec4(center, 1)), reach * extents};
}

}  // namespace KIVO
