#pragma once

#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// The two connection banners over every screen: the dropped one slides in and stays while the device is offline;
/// the restored one slides in when the connection is back and fades out after `RESTORED_SECONDS`.
class NetworkStateHandler final : public Component {
public:
    static constexpr float RESTORED_SECONDS = 3;

    Ref<SceneObject> connDroppedObj, connRestoredObj;
    float fadeDuration = 0.5f;  ///< seconds of each fade and slide
    float verticalMove = 100;   ///< canvas units below its rest position that a banner slides in from

    void ConnectionDropped();
    void ConnectionRestored();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine SlideIn(Ref<SceneObject> banner);
    Routine HideRestoredLater();
    RoutineHandle _slide, _hide;
};

}  // namespace KIVO::App
