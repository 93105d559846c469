#include "community/scanner/reader.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include "base/log.h"
#include "core/utilities/thread_dispatcher.h"

namespace KIVO::ProximityService {

void Reader::SetData(std::vector<uint32_t> pixels, int width, int height) {
    _pixels = std::make_shared<const std::vector<uint32_t>>(std::move(pixels));
    _width = width;
    _height = height;
}

std::shared_ptr<const DecodeResult> Reader::Decode(const std::vector<uint32_t>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return nullptr;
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
    if (!result.isValid()) return nullptr;
    return std::make_shared<const DecodeResult>(DecodeResult{ZXing::TextUtfEncoding::ToUtf8(result.text())});
}

std::shared_ptr<const DecodeResult> Reader::DecodeTask(const CancellationToken& token) const {
    if (token.IsCancellationRequested() || !_pixels) return nullptr;
    try {
        return Decode(*_pixels, _width, _height);
    } catch (const std::exception& error) {
        Log::Warning(std::string("The code decoder failed: ") + error.what());
        return nullptr;
    }
}

void Reader::Scan(DecodeCallback callback, CancellationToken token) {
    if (token.IsCancellationRequested() || !_pixels) {
        _pixels = nullptr;
        if (callback) callback(nullptr);
        return;
    }
    // The worker gets a reader of its own over the same picture, which this one drops at once: a later `SetData`
    // cannot change what is being decoded.
    auto task = std::make_shared<Reader>();
    task->_pixels = std::exchange(_pixels, nullptr);
    task->_width = _width;
    task->_height = _height;
    Core::Utilities::ThreadDispatcher::RunAsync([callback = std::move(callback), token, task] {
        auto result = task->DecodeTask(token);
        if (callback) callback(std::move(result));
    });
}

}  // namespace KIVO::ProximityService
