#include "community/scanner/proximity_service_manager.h"

#include <cstring>

#include "base/log.h"
#include "base/unicode.h"
#include "core/localization/localization_manager.h"
#include "core/native/android_bridges.h"
#include "core/root/kivo_root.h"
#include "core/utilities/screen_service.h"
#include "core/utilities/thread_dispatcher.h"
#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/host/host.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "vision/cameras/camera_source.h"

namespace KIVO::ProximityService {

using Core::Utilities::ThreadDispatcher;

namespace {

std::string Text(const char* term) {
    const auto& localization = Core::LocalizationManager::Instance();
    return localization ? localization->GetText(term) : "";
}

std::string WithProductName(std::string text, const std::string& productName) {
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + productName.size())) {
        text.replace(at, 1, productName);
    }
    return text;
}

struct SceneCamera {
    ProximityServiceManager::CameraOpener opener;
};

Core::Utilities::ScreenService* ScreenServiceOfRoot() {
    const auto& root = Core::KivoRoot::Instance();
    return root ? root->screenService.get() : nullptr;
}

}  // namespace

void ProximityServiceManager::SetCameraOpener(CameraOpener opener) {
    EngineLocal<SceneCamera>().opener = std::move(opener);
}

ProximityServiceManager::ProximityServiceManager() = default;
ProximityServiceManager::~ProximityServiceManager() = default;

void ProximityServiceManager::Awake() {
    _rawImage = Object().GetComponent<UI::RawImage>();
    _aspectRatioFitter = Object().GetComponent<UI::AspectRatioFitter>();
    _permissionsBridge = std::make_unique<Core::Native::PermissionsBridge>();
    _dialogViewBridge = std::make_unique<Core::Native::DialogViewBridge>();
    if (!_reader) _reader = std::make_unique<Reader>();
}

void ProximityServiceManager::OnEnable() {
    if (auto* screen = ScreenServiceOfRoot()) {
        screen->OnOrientationChangedEvent.Subscribe(this, &ProximityServiceManager::OnOrientationChanged);
    }
}

void ProximityServiceManager::OnDisable() {
    _scanEnumerator.Stop();
    _scanEnumerator = {};
    if (auto* screen = ScreenServiceOfRoot()) screen->OnOrientationChangedEvent.Unsubscribe(this);
    _playing = false;
    if (_openedCamera) _camera = nullptr;
    _openedCamera = false;
}

bool ProximityServiceManager::IsReady() const {
    return _playing && _camera && !_camera->IsGone();
}

void ProximityServiceManager::ScanCode(std::function<void(const DecodeResult&)> onDecodeCallback) {
    _qrScanResult = nullptr;
    _onDecodeCallback = std::move(onDecodeCallback);
}

void ProximityServiceManager::OpenCamera() {
    cancellationTokenSource = CancellationToken();
    _permissionsBridge->CheckCameraPermissions([this] { OnCameraPermissionSuccess(); },
                                               [this] { OnCameraPermissionFailed(); },
                                               [this] { OnCameraPermissonDeniedDontAskAgain(); });
}

void ProximityServiceManager::CloseCamera() {
    cancellationTokenSource.reset();
    _playing = false;
    if (_openedCamera) _camera = nullptr;
    _openedCamera = false;
}

void ProximityServiceManager::StartCamera() {
    if (!_camera) {
        if (const CameraOpener& opener = EngineLocal<SceneCamera>().opener) {
            _camera = opener();
            _openedCamera = _camera != nullptr;
        }
    }
    _playing = _camera != nullptr;
}

void ProximityServiceManager::OnCameraPermissionSuccess() {
    StartCamera();
}

void ProximityServiceManager::OnCameraPermissionFailed() {
    // The bridge calls back on the main thread, where this component may be gone by then.
    _permissionsBridge->RequestCameraPermission(
        [owner = Owner(this), this] {
            if (owner.IsAlive()) OnCameraPermissionGranted();
        },
        [owner = Owner(this), this] {
            if (owner.IsAlive()) OnCameraPermissionDenied();
        },
        [owner = Owner(this), this] {
            if (owner.IsAlive()) OnCameraPermissonDeniedDontAskAgain();
        });
}

void ProximityServiceManager::OnCameraPermissionGranted() {
    StartCamera();
}

void ProximityServiceManager::OnCameraPermissionDenied() {
    Log::Info("Permission denied");
}

void ProximityServiceManager::OnCameraPermissonDeniedDontAskAgain() {
    const auto settings = [owner = Owner(this), this] {
        if (owner.IsAlive()) OnDialogSettings();
    };
    const auto cancel = [owner = Owner(this), this] {
        if (owner.IsAlive()) OnDialogCancel();
    };
    switch (Engine::Current().GetHost().RunningPlatform()) {
        case Platform::Android:
            _dialogViewBridge->ShowDialog("", WithProductName(Text(ANDROID_DIALOG_TERM), productName),
                                          ToUpperInvariant(Text(ANDROID_SETTINGS_TERM)), Text(ANDROID_CANCEL_TERM),
                                          settings, cancel);
            break;
        case Platform::IPhone:
            _dialogViewBridge->ShowDialog(WithProductName(Text(IOS_DIALOG_TERM), productName), "",
                                          Text(IOS_SETTINGS_TERM), Text(IOS_CANCEL_TERM), settings, cancel);
            break;
        default: break;
    }
}

void ProximityServiceManager::OnDialogSettings() {
    _dialogViewBridge->OpenSettings();
}

void ProximityServiceManager::OnTaskFinished(std::shared_ptr<const DecodeResult> result,
                                             const CancellationToken& token) {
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
    _scanEnumerator.Stop();
    _scanEnumerator = StartRoutine(WaitForTaskToFinish(Ref<ProximityServiceManager>(this)));
    if (_onDecodeCallback && _qrScanResult) _onDecodeCallback(*_qrScanResult);
}

Routine ProximityServiceManager::WaitForTaskToFinish(Ref<ProximityServiceManager> self) {
    co_await Seconds(PAUSE_SECONDS);
    self->cancellationTokenSource = CancellationToken();
}

void ProximityServiceManager::Update() {
    if (_playing) CaptureFrame();
}

void ProximityServiceManager::CaptureFrame() {
    if (!_camera) return;
    const cv::Mat picture = _camera->Read();
    if (picture.empty() || picture.type() != CV_8UC3 || picture.cols < MIN_WEBCAM_WIDTH) return;
    Image frame(picture.cols, picture.rows);
    Color32* out = frame.Data();  // the top row first, as the camera gives it
    for (int y = 0; y < picture.rows; ++y) {
        const auto* row = picture.ptr<uint8_t>(y);
        for (int x = 0; x < picture.cols; ++x, ++out) *out = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
    }
    const bool scan =
        !_decodeInProgress && cancellationTokenSource && !cancellationTokenSource->IsCancellationRequested();
    std::vector<uint32_t> pixels;
    if (scan) {
        pixels.resize(static_cast<size_t>(frame.Width()) * static_cast<size_t>(frame.Height()));
        std::memcpy(pixels.data(), frame.Data(), pixels.size() * sizeof(uint32_t));
    }
    if (_rawImage) {
        if (_rawImage->texture && _rawImage->texture->Width() == frame.Width() &&
            _rawImage->texture->Height() == frame.Height()) {
            _rawImage->texture->SetPixels(std::move(frame));
        } else {
            _rawImage->texture = Texture::Create(std::move(frame));
        }
        _rawImage->uvRect = _noFlipRect;
    }
    if (_aspectRatioFitter) _aspectRatioFitter->aspectRatio = static_cast<float>(picture.cols) / picture.rows;
    if (!scan) return;
    _decodeInProgress = true;
    _reader->SetData(std::move(pixels), picture.cols, picture.rows);
    const CancellationToken token = *cancellationTokenSource;
    // The reader answers on its worker: the answer goes to the main thread, where the camera opens and closes, and is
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
