#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The one file that speaks to the code decoder library, so that the decoder can move below the community layer
// without the scanner noticing.
namespace KIVO::ProximityService {

/// The text of the QR or other code in `pixels` (32-bit colours, red first in memory, the top row first), read
/// upright or turned and, failing that, inverted; nothing when there is none or the buffer is shorter than the size.
/// Throws what the decoder throws.
std::optional<std::string> DecodeCode(const std::vector<uint32_t>& pixels, int width, int height);

}  // namespace KIVO::ProximityService
