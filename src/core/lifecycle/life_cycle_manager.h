#pragma once

#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::Core::LifeCycle {

/// The application's pause, focus and quit notices, for services that are no components.
class ILifeCycleService {
public:
    virtual ~ILifeCycleService() = default;
    Event<> ApplicationQuit;
    Event<bool> ApplicationPause;  ///< true when the app is being paused
    Event<bool> ApplicationFocus;  ///< true when the app gains focus
};

/// Made by the root only while tracking is on, on an object of its own named "LifeCycleManager".
class LifeCycleManager final : public Component, public ILifeCycleService {
public:
    static constexpr const char* OBJECT_NAME = "LifeCycleManager";

protected:
    void OnApplicationPause(bool paused) override { ApplicationPause.Raise(paused); }
    void OnApplicationFocus(bool focused) override { ApplicationFocus.Raise(focused); }
    void OnApplicationQuit() override { ApplicationQuit.Raise(); }
};

}  // namespace KIVO::Core::LifeCycle
