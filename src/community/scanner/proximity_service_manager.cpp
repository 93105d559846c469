#include "community/scanner/proximity_service_manager.h"

#include <opencv2/core.hpp>

#include "core/utilities/thread_dispatcher.h"
#include "vision/cameras/camera_source.h"

namespace KIVO::ProximityService {

using Core::Utilities::ThreadDispatcher;

void ProximityServiceManager::ScanCode(std::function<void(const DecodeResult&)> onDecodeCallback) {
    _qrScanResult = nullptr;
    _onDecodeCallback = std::move(onDecodeCallback);
}

void ProximityServiceManager::OpenCamera() {
    cancellationTokenSource = CancellationToken();
    // The desktop has no camera permission to ask for: the camera starts at once.
    _playing = _camera != nullptr;
}

void ProximityServiceManager::CloseCamera() {
    cancellationTokenSource.reset();
    _playing = false;
}

void ProximityServiceManager::OnDisable() {
    _pauseEnd.reset();
    CloseCamera();
}

void ProximityServiceManager::OnTaskFinished(std::shared_ptr<const DecodeResult> result, CancellationToken token) {
    _decodeInProgress = false;
    if (!result) return;
    // A result of a scan from before `CloseCamera`, or from an earlier opening, is dropped.
    if (!cancellationTokenSource || !(*cancellationTokenSource == token)) return;
    cancellationTokenSource->Cancel();
    if (!_onDecodeCallback) return;
    _qrScanResult = std::move(result);
    SendCallback();
}

void ProximityServiceManager::SendCallback() {
    _pauseEnd = std::chrono::steady_clock::now() + PAUSE;
    if (_onDecodeCallback && _qrScanResult) _onDecodeCallback(*_qrScanResult);
}

void ProximityServiceManager::Update() {
    if (_pauseEnd && std::chrono::steady_clock::now() >= *_pauseEnd) {
        _pauseEnd.reset();
        cancellationTokenSource = CancellationToken();
    }
    if (!_playing || !cancellationTokenSource || cancellationTokenSource->IsCancellationRequested()) return;
    if (_decodeInProgress) return;
    ScanFrame();
}

void ProximityServiceManager::ScanFrame() {
    const cv::Mat picture = _camera->Read();
    if (picture.empty() || picture.type() != CV_8UC3 || picture.cols < MIN_WEBCAM_WIDTH) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(picture.cols) * static_cast<size_t>(picture.rows));
    auto* out = reinterpret_cast<uint8_t*>(pixels.data());
    for (int y = 0; y < picture.rows; ++y) {
        const auto* row = picture.ptr<uint8_t>(y);
        for (int x = 0; x < picture.cols; ++x, out += 4) {
            out[0] = row[3 * x];
            out[1] = row[3 * x + 1];
            out[2] = row[3 * x + 2];
            out[3] = 255;
        }
    }
    _decodeInProgress = true;
    _reader->SetData(std::move(pixels), picture.cols, picture.rows);
    const CancellationToken token = *cancellationTokenSource;
    // The reader reports on its worker: the answer goes to the main thread, where the camera opens and closes, and is
    // dropped there when the component is gone.
    _reader->Scan(
        [owner = Owner(this), self = this, token](std::shared_ptr<const DecodeResult> result) {
            ThreadDispatcher::RunOnMainThread([owner, self, result = std::move(result), token] {
                if (owner.IsAlive()) self->OnTaskFinished(result, token);
            });
        },
        token);
}

}  // namespace KIVO::ProximityService
