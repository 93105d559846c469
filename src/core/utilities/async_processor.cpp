/*
 * Passes frame updates, returns to the app and native messages on to the screen service and the
 * login's listeners. The browser view counts as closed either on a native message or one second
 * after the app comes back, and both ways end in ViewClosed.
 */
#include "core/utilities/async_processor.h"

#include "base/log.h"
#include "core/utilities/screen_service.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Core::Utilities {

void AsyncProcessor::Awake() {
    Object().KeepAcrossScenes();
}

void AsyncProcessor::Update() {
    // Null until Init is called, so frames before that do nothing here.
    if (_screenService) _screenService->Update();
}

void AsyncProcessor::OnApplicationPause(bool paused) {
    if (!paused && nativeBrowserViewOpened) StartRoutine(CloseViewAfterResume(this));
}

void AsyncProcessor::OnApplicationFocus(bool focused) {
    if (focused && nativeBrowserViewOpened) StartRoutine(CloseViewAfterResume(this));
}

bool AsyncProcessor::OnMessage(const std::string& method, const std::string& text) {
    if (method == "OnAuthReply") {
        OnAuthEvent.Raise(text);
        return true;
    }
    if (method == "OnNativeViewClosed") {
        ViewClosed();
        return true;
    }
    return false;
}

void AsyncProcessor::ViewClosed() {
    Log::Info("OnNativeViewClosed");
    // Cleared before the event is raised, so a handler that opens a new view keeps the flag it
    // sets.
    nativeBrowserViewOpened = false;
    OnViewClosedEvent.Raise();
}

// A reply that comes within the second reaches the login before the close does. The flag is not looked at again.
Routine AsyncProcessor::CloseViewAfterResume(Ref<AsyncProcessor> self) {
    co_await Seconds(1);
    self->ViewClosed();
}

}  // namespace KIVO::Core::Utilities
