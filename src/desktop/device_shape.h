#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace KIVO::Desktop {

enum class DeviceShape { Phone, Tablet };

/// The window's size in portrait, in screen points, and the density that the host reports for it.
struct DeviceProfile {
    glm::ivec2 portraitSize;
    float dpi;
};

inline DeviceProfile ProfileOf(DeviceShape shape) {
    return shape == DeviceShape::Phone ? DeviceProfile{{432, 936}, 160} : DeviceProfile{{768, 1024}, 132};
}

inline std::optional<DeviceShape> ParseDeviceShape(std::string_view name) {
    if (name == "phone") return DeviceShape::Phone;
    if (name == "tablet") return DeviceShape::Tablet;
    return std::nullopt;
}

}  // namespace KIVO::Desktop
