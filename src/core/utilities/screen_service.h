#pragma once

#include <optional>

#include "base/event.h"
#include "engine/host/host.h"

namespace KIVO::Core::Utilities {

/// Watches the screen's orientation and tells when it turns; also locks, frees, saves and restores the rotation.
/// `AsyncProcessor` calls `Update` once a frame.
class ScreenService {
public:
    struct ScreenOrientationStatus {
        bool autorotateToLandscapeLeft = false, autorotateToLandscapeRight = false;
        bool autorotateToPortrait = false, autorotateToPortraitUpsideDown = false;
        ScreenOrientation currentOrientation = ScreenOrientation::Unknown;
    };

    /// Raises the change once the orientation differs from the last frame's; the first check after start-up always
    /// does. A turn shorter than a frame is not seen. Handlers read the new orientation themselves.
    void Update();

    bool IsPortrait() const;
    bool IsLandscape() const;

    void LockOrientationTo(ScreenOrientation orientation);
    void EnableAutoRotation();
    void ChangeAll(bool value);
    void CacheScreenOrientation();
    /// Does nothing before `CacheScreenOrientation`.
    void RestoreCachedScreenOrientation();

    /// The orientation last set through this service; the per-frame check leaves it alone.
    ScreenOrientation CurrentOrientation() const { return _currentOrientation; }
    void SetCurrentOrientation(ScreenOrientation orientation);

    Event<> OnOrientationChangedEvent;

private:
    ScreenOrientation _currentOrientation = ScreenOrientation::Unknown;
    ScreenOrientation _lastScreenOrientation = ScreenOrientation::Unknown;
    ScreenOrientation _currentScreenOrientation = ScreenOrientation::Unknown;
    std::optional<ScreenOrientationStatus> _screenOrientationStatus;
};

}  // namespace KIVO::Core::Utilities
