#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "community/scanner/reader.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::Vision {
class CameraSource;
}
namespace KIVO::UI {
class RawImage;
class AspectRatioFitter;
}  // namespace KIVO::UI
namespace KIVO::Core::Native {
class PermissionsBridge;
class DialogViewBridge;
}  // namespace KIVO::Core::Native

namespace KIVO::ProximityService {

/// The camera code scanner of the scan pages. It asks for the camera permission, reads the camera's pictures while
/// armed, hands each code it finds to its user's callback on the main thread, and then pauses 2 s before it scans
/// again. A result that arrives after `CloseCamera` is dropped.
class ProximityServiceManager final : public Component {
public:
    static constexpr int MIN_WEBCAM_WIDTH = 100;
    static constexpr const char* ANDROID_DIALOG_TERM = "Native/Android settings dialog";
    static constexpr const char* ANDROID_SETTINGS_TERM = "UI/Settings";
    static constexpr const char* ANDROID_CANCEL_TERM = "Native/Android cancel";
    static constexpr const char* IOS_DIALOG_TERM = "Native/Ios settings dialog";
    static constexpr const char* IOS_SETTINGS_TERM = "UI/Settings";
    static constexpr const char* IOS_CANCEL_TERM = "UI/Cancel";
    static constexpr float PAUSE_SECONDS = 2;

    ProximityServiceManager();
    ~ProximityServiceManager() override;

    /// The camera that a granted permission starts. Null: the scene's opener is asked at each start.
    void SetCamera(std::shared_ptr<Vision::CameraSource> camera) { _camera = std::move(camera); }
    /// How a scanner without a camera of its own opens one; the scene hands it in, and it is kept with the engine.
    /// An opened camera is let go again by `CloseCamera`, so that a webcam is held only while a page scans.
    using CameraOpener = std::function<std::shared_ptr<Vision::CameraSource>()>;
    static void SetCameraOpener(CameraOpener opener);
    /// Replaces the reader; for tests that hold the decode back.
    void SetReader(std::unique_ptr<IReader> reader) { _reader = std::move(reader); }
    /// The app's product name as the platform reports it, for the settings dialog.
    std::string productName = "Kivo Catalog";

    /// Whether the camera runs and gives pictures.
    bool IsReady() const;
    bool IsPlaying() const { return _playing; }

    /// Forgets the result being delivered and keeps `onDecodeCallback`, which replaces any earlier one.
    void ScanCode(std::function<void(const DecodeResult&)> onDecodeCallback);
    /// Arms scanning and starts the permission flow; the camera starts once the permission is there.
    void OpenCamera();
    /// Disarms and stops the camera. A result that arrives after this is dropped.
    void CloseCamera();
    /// The reader's completion, on the main thread. `token` is the one that the scan started with.
    void OnTaskFinished(std::shared_ptr<const DecodeResult> result, const CancellationToken& token);

    void OnCameraPermissionSuccess();
    void OnCameraPermissionFailed();
    void OnCameraPermissionGranted();
    void OnCameraPermissionDenied();
    void OnCameraPermissonDeniedDontAskAgain();
    void OnDialogSettings();
    void OnDialogCancel() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnOrientationChanged() {}
    /// Delivers `_qrScanResult` and starts the pause.
    void SendCallback();
    static Routine WaitForTaskToFinish(Ref<ProximityServiceManager> self);
    void StartCamera();
    /// Shows the camera's next picture, and hands it to the reader when scanning is armed and the reader is free.
    void CaptureFrame();

    std::shared_ptr<Vision::CameraSource> _camera;
    /// The preview surface and its fitter, found on this object at wake-up; either may be missing.
    UI::RawImage* _rawImage = nullptr;
    UI::AspectRatioFitter* _aspectRatioFitter = nullptr;
    /// Texture rectangles for an unmirrored picture and for one that the camera gives upside down.
    static constexpr Rect _noFlipRect{0, 0, 1, 1};
    static constexpr Rect _flipRect{0, 1, 1, -1};
    std::unique_ptr<IReader> _reader;
    std::unique_ptr<Core::Native::PermissionsBridge> _permissionsBridge;
    std::unique_ptr<Core::Native::DialogViewBridge> _dialogViewBridge;
    std::function<void(const DecodeResult&)> _onDecodeCallback;
    std::shared_ptr<const DecodeResult> _qrScanResult;
    RoutineHandle _scanEnumerator;
    /// Armed while present and not cancelled; none after `CloseCamera`.
    std::optional<CancellationToken> cancellationTokenSource;
    /// Set by the capture loop, cleared by `OnTaskFinished`: one picture at a time.
    bool _decodeInProgress = false;
    bool _playing = false;
    /// Whether `_camera` came from the scene's opener.
    bool _openedCamera = false;
};

}  // namespace KIVO::ProximityService
