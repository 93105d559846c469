#include "community/scanner/code_decoder.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

namespace KIVO::ProximityService {

std::optional<std::string> DecodeCode(const std::vector<uint32_t>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return std::nullopt;
    }
    ZXing::DecodeHints hints;
    hints.setTryRotate(true);
    hints.setTryHarder(false);
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    ZXing::Result result = ZXing::ReadBarcode({bytes, width, height, ZXing::ImageFormat::RGBX}, hints);
    if (!result.isValid()) {
        // The decoder of this generation has no switch for light codes on a dark ground: read the inverted grey.
        std::vector<uint8_t> inverted(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (size_t i = 0; i < inverted.size(); ++i) {
            const uint8_t* pixel = bytes + 4 * i;
            inverted[i] = static_cast<uint8_t>(255 - (pixel[0] * 77 + pixel[1] * 150 + pixel[2] * 29) / 256);
        }
        result = ZXing::ReadBarcode({inverted.data(), width, height, ZXing::ImageFormat::Lum}, hints);
    }
    if (!result.isValid()) return std::nullopt;
    return ZXing::TextUtfEncoding::ToUtf8(result.text());
}

}  // namespace KIVO::ProximityService
