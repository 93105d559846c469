#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::Core::Utilities {

class ScreenService;

/// The component on the object named "AsyncProcessor", to which the device's side sends its messages. It drives the
/// screen service each frame, hosts the login's routines and tells when the browser view is closed.
class AsyncProcessor final : public Component {
public:
    static constexpr const char* OBJECT_NAME = "AsyncProcessor";

    /// `screenService` outlives this component.
    void Init(ScreenService* screenService) { _screenService = screenService; }
    void OpenNativeBrowserView() { nativeBrowserViewOpened = true; }

    /// The login redirect's query string; it carries the authorization code and is never logged.
    Event<const std::string&> OnAuthEvent;
    Event<> OnViewClosedEvent;
    /// Set while the system browser shows a login; cleared when it is known to be closed.
    bool nativeBrowserViewOpened = false;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    bool OnMessage(const std::string& method, const std::string& text) override;

private:
    void ViewClosed();
    static Routine CloseViewAfterResume(Ref<AsyncProcessor> self);

    ScreenService* _screenService = nullptr;
};

}  // namespace KIVO::Core::Utilities
