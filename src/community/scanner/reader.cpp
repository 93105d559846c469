#include "community/scanner/reader.h"

#include "base/log.h"
#include "community/scanner/code_decoder.h"
#include "core/utilities/thread_dispatcher.h"

namespace KIVO::ProximityService {

void Reader::SetData(std::vector<uint32_t> pixels, int width, int height) {
    _pixels = std::make_shared<const std::vector<uint32_t>>(std::move(pixels));
    _width = width;
    _height = height;
}

std::shared_ptr<const DecodeResult> Reader::Decode(const std::vector<uint32_t>& pixels, int width, int height) {
    auto text = DecodeCode(pixels, width, height);
    return text ? std::make_shared<const DecodeResult>(DecodeResult{std::move(*text)}) : nullptr;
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
