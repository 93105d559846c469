#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::Vision {

/// One page target of a loaded data set, on a scene object of its own. While the page is tracked the object's
/// transform is the page's pose with the camera at the origin: its right axis along the page, its up axis out of the
/// paper, its origin at the page's centre, in scene units (a page is 21 wide).
class TargetBehaviour final : public Component {
public:
    TargetBehaviour(std::string targetName, float width, float height)
        : _name(std::move(targetName)), _width(width), _height(height) {}

    const std::string& TargetName() const { return _name; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    bool IsTracked() const { return _tracked; }

    /// Raised with true when the page is found and false when it is lost, once each time.
    Event<bool> trackingChanged;

    /// Called by the runtime only.
    void SetTracked(bool tracked);

private:
    std::string _name;
    float _width, _height;
    bool _tracked = false;
};

/// Listens to the target on its object and calls `OnTrackingFound` when it is found and `OnTrackingLost` when it is
/// lost. By default these show and hide the object's children.
class DefaultTargetHandler : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void OnTrackingFound();
    virtual void OnTrackingLost();

private:
    void OnTrackingChanged(bool tracked);
};

/// Hides the preview geometry that a target's object carries for authoring, while the app runs.
class HidePreviewGeometry final : public Component {
protected:
    void Awake() override;
};

}  // namespace KIVO::Vision
