#pragma once

#include <filesystem>
#include <vector>

#include "base/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::Vision {
class TargetBehaviour;
}

namespace KIVO::App {

/// Recognises the catalogue's spreads in the camera and says which products they show: the page found and the page
/// facing it, animated models first. One per scene, on the app's root object.
class PageTracking final : public Component {
public:
    static PageTracking* Instance();

    /// Opens the camera and loads the page data set at that path (BASE.xml); false, logged, when it cannot be loaded.
    bool Init(const std::filesystem::path& dataSet);
    bool IsInitialized() const { return _initialized; }
    /// Starts or stops looking for pages. A stop reports the spread lost before it returns.
    void EnableCameraTracking(bool enable);
    bool IsTracking() const;
    /// The page that is tracked now, or null.
    Vision::TargetBehaviour* TrackedPage() const;

    /// (found, products): a spread was recognised with its products, or lost (an empty list).
    Event<bool, std::vector<int>> onAnimationChange;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPageChanged();

    bool _initialized = false;
    int _spread = -1;  ///< the spread last reported found; -1 for none
};

}  // namespace KIVO::App
