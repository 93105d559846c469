/*
 * Compares the orientation the host reports with the last one seen and raises an event when they
 * differ; the other methods query the orientation or change the host's rotation settings. The
 * changes share one pattern: copy the current settings, alter some fields and write the whole
 * back, so that the untouched fields survive.
 */
#include "core/utilities/screen_service.h"

#include <string>

#include "base/log.h"
#include "base/strings.h"

namespace KIVO::Core::Utilities {
namespace {

const char* OrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
        // Leaves the switch for the return below, which also covers a value outside the listed
        // ones.
        case ScreenOrientation::Unknown: break;
    }
    return "Unknown";
}

}  // namespace

void ScreenService::Update() {
    _currentScreenOrientation = CurrentHost().Screen().orientation;
    // Frames that report Portrait, Portrait and LandscapeLeft after start-up raise the event on
    // the first and the third.
    if (_currentScreenOrientation == _lastScreenOrientation) return;
    OnOrientationChangedEvent.Raise();
    _lastScreenOrientation = _currentScreenOrientation;
}

bool ScreenService::IsPortrait() const {
    const ScreenOrientation now = CurrentHost().Screen().orientation;
    // Asks the host directly, so the answer does not depend on when Update last ran. AutoRotation
    // and Unknown count as neither portrait nor landscape, so this being false does not mean that
    // IsLandscape is true.
    return now == ScreenOrientation::Portrait || now == ScreenOrientation::PortraitUpsideDown;
}

bool ScreenService::IsLandscape() const {
    const ScreenOrientation now = CurrentHost().Screen().orientation;
    return now == ScreenOrientation::LandscapeLeft || now == ScreenOrientation::LandscapeRight;
}

void ScreenService::SetCurrentOrientation(ScreenOrientation orientation) {
    RotationSettings rotation = CurrentHost().Rotation();
    rotation.orientation = orientation;
    CurrentHost().SetRotation(rotation);
    _currentOrientation = orientation;
}

void ScreenService::LockOrientationTo(ScreenOrientation orientation) {
    // Switches off all four directions first; SetCurrentOrientation then reads the settings
    // afresh, so its own write keeps them off.
    ChangeAll(false);
    SetCurrentOrientation(orientation);
}

void ScreenService::EnableAutoRotation() {
    ChangeAll(true);
    SetCurrentOrientation(ScreenOrientation::AutoRotation);
}

void ScreenService::ChangeAll(bool value) {
    RotationSettings rotation = CurrentHost().Rotation();
    rotation.toLandscapeLeft = rotation.toLandscapeRight = rotation.toPortrait = rotation.toPortraitUpsideDown = value;
    CurrentHost().SetRotation(rotation);
}

void ScreenService::CacheScreenOrientation() {
    const RotationSettings& rotation = CurrentHost().Rotation();
    // Saves the orientation the screen reports, not the one requested in the settings, next to the
    // four switches. A later call overwrites the earlier state.
    _screenOrientationStatus =
        ScreenOrientationStatus{rotation.toLandscapeLeft, rotation.toLandscapeRight, rotation.toPortrait,
                                rotation.toPortraitUpsideDown, CurrentHost().Screen().orientation};
}

void ScreenService::RestoreCachedScreenOrientation() {
    // The saved state is not cleared afterwards, so it can be restored more than once.
    if (!_screenOrientationStatus) return;
    const ScreenOrientationStatus& saved = *_screenOrientationStatus;
    RotationSettings rotation = CurrentHost().Rotation();
    rotation.toLandscapeLeft = saved.autorotateToLandscapeLeft;
    rotation.toLandscapeRight = saved.autorotateToLandscapeRight;
    rotation.toPortrait = saved.autorotateToPortrait;
    rotation.toPortraitUpsideDown = saved.autorotateToPortraitUpsideDown;
    const bool anyOn =
        rotation.toLandscapeLeft || rotation.toLandscapeRight || rotation.toPortrait || rotation.toPortraitUpsideDown;
    // With at least one direction allowed, say only toPortrait, the screen goes back to
    // AutoRotation and the saved orientation is not used. With all four off and LandscapeLeft
    // saved, it is fixed to LandscapeLeft.
    rotation.orientation = anyOn ? ScreenOrientation::AutoRotation : saved.currentOrientation;
    CurrentHost().SetRotation(rotation);
    Log::Info("autorotateToLandscapeLeft = " + BoolText(rotation.toLandscapeLeft));
    Log::Info("autorotateToLandscapeRight = " + BoolText(rotation.toLandscapeRight));
    Log::Info("autorotateToPortrait = " + BoolText(rotation.toPortrait));
    Log::Info("autorotateToPortraitUpsideDown = " + BoolText(rotation.toPortraitUpsideDown));
    Log::Info(std::string("orientation = ") + OrientationName(rotation.orientation));
}

}  // namespace KIVO::Core::Utilities
