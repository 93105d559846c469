#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "community/scanner/reader.h"
#include "engine/scene/component.h"

namespace KIVO::Vision {
class CameraSource;
}

namespace KIVO::ProximityService {

/// The camera code scanner of the scan pages: it reads the camera's pictures while armed, hands each code it finds to
/// its user's callback on the main thread, and then pauses 2 s before it scans again.
class ProximityServiceManager final : public Component {
public:
    static constexpr int MIN_WEBCAM_WIDTH = 100;
    static constexpr std::chrono::seconds PAUSE{2};

    /// The camera that `OpenCamera` starts reading; the scene hands it in. May be null: then nothing is scanned.
    void SetCamera(std::shared_ptr<Vision::CameraSource> camera) { _camera = std::move(camera); }

    bool IsReady() const { return _playing && _camera != nullptr; }
    bool IsPlaying() const { return _playing; }

    /// Forgets the result being delivered and keeps `onDecodeCallback`, which replaces any earlier one.
    void ScanCode(std::function<void(const DecodeResult&)> onDecodeCallback);
    /// Arms scanning and starts reading the camera.
    void OpenCamera();
    /// Disarms and stops reading. A result that arrives after this is dropped.
    void CloseCamera();
    /// The reader's completion, on the main thread. `token` is the one the scan was started with.
    void OnTaskFinished(std::shared_ptr<const DecodeResult> result, CancellationToken token);

protected:
    void OnDisable() override;
    void Update() override;

private:
    /// Main thread: delivers `_qrScanResult` and starts the pause.
    void SendCallback();
    /// Copies the camera's picture into the reader and starts a scan.
    void ScanFrame();

    std::shared_ptr<Vision::CameraSource> _camera;
    std::unique_ptr<IReader> _reader = std::make_unique<Reader>();
    std::function<void(const DecodeResult&)> _onDecodeCallback;
    std::shared_ptr<const DecodeResult> _qrScanResult;
    /// Armed while present and not cancelled; none after `CloseCamera`.
    std::optional<CancellationToken> cancellationTokenSource;
    bool _decodeInProgress = false;
    bool _playing = false;
    /// When the pause after a delivery ends; none while there is no pause.
    std::optional<std::chrono::steady_clock::time_point> _pauseEnd;
};

}  // namespace KIVO::ProximityService
