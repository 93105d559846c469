#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "base/lifetime.h"
#include "engine/scene/component.h"
#include "vision/cameras/camera_factory.h"
#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

class TargetBehaviour;
class TrackerWorker;

/// A page data set: created by the object tracker, loaded from a path, then activated to make its targets.
class DataSet {
public:
    /// Loads BASE.xml and the BASE.dat beside it. `absolute` says that `path` is a full path; a relative one is taken
    /// from the engine's data folder. A missing, cut or corrupt data set fails with a logged reason.
    bool Load(const std::filesystem::path& path, bool absolute);
    bool IsLoaded() const { return _targets != nullptr; }
    const std::shared_ptr<const TargetSet>& Targets() const { return _targets; }

private:
    std::shared_ptr<const TargetSet> _targets;
};

/// The runtime's image tracking: data sets and whether pages are looked for.
class ObjectTracker {
public:
    DataSet* CreateDataSet();
    /// Makes a target object for each page that has none yet. One data set is active at a time.
    bool ActivateDataSet(DataSet* dataSet);
    bool DeactivateDataSet(DataSet* dataSet);
    /// Forgets the data set; its targets' objects stay until the state manager destroys them.
    bool DestroyDataSet(DataSet* dataSet, bool destroyTargets = false);

    /// Pages in view are reported found from the next frame on.
    bool Start();
    /// Reports every tracked page lost before it returns.
    void Stop();
    bool IsActive() const { return _active; }

private:
    friend class ArvoRuntime;
    std::vector<std::unique_ptr<DataSet>> _dataSets;
    DataSet* _activeSet = nullptr;
    bool _active = false;
};

/// The target components of the active data set.
class StateManager {
public:
    std::vector<TargetBehaviour*> TargetBehaviours() const;
    /// Links targets with the components on the scene's objects again, after objects were made or destroyed.
    void ReassociateTargets();
    /// Destroys the target's components, and its object when `destroyObject`.
    void DestroyTargetBehaviour(TargetBehaviour& target, bool destroyObject);

private:
    friend class ArvoRuntime;
    friend class ObjectTracker;
    std::vector<Ref<TargetBehaviour>> _targets;
};

/// The camera's focus, which the chosen camera may or may not support.
class CameraDevice {
public:
    bool SetFocusMode(FocusMode mode);
    FocusMode Focus() const { return _mode; }

private:
    FocusMode _mode = FocusMode::Normal;
};

/// The camera-tracking runtime of one engine: it opens the camera, runs the page tracker off the main thread and, in
/// the frame's first step (`publish`), moves the targets of the active data set and reports them found and lost.
class ArvoRuntime final : public Tracked {
public:
    static ArvoRuntime& Instance();
    ArvoRuntime();
    ~ArvoRuntime();

    /// Chooses the camera before `Initialise`: a `--camera` value and its options.
    void ChooseCamera(std::string choice, CameraOptions options);
    /// Gives the runtime a camera of the caller's making instead, e.g. in tests.
    void UseCamera(std::shared_ptr<CameraSource> camera);
    /// Without a worker thread: each frame's first step reads one picture and tracks it then. For tests.
    void SetInStep(bool inStep) { _inStep = inStep; }

    /// Opens the camera and starts. The started callbacks run in the next frame's first step; a camera that cannot be
    /// opened is logged in one line, and the runtime starts without pictures.
    void Initialise();
    bool HasStarted() const { return _started; }

    /// Called once the runtime has started; at once when it has. The same owner and method registered again is
    /// kept once.
    template <class T>
    void RegisterStartedCallback(T* owner, void (T::*method)()) {
        AddCallback(_startedCallbacks, owner, MethodKey(method), [owner, method](bool) { (owner->*method)(); });
        if (_started) (owner->*method)();
    }
    /// Called with true when the app pauses and false when it resumes; kept once like the started callbacks.
    template <class T>
    void RegisterPauseCallback(T* owner, void (T::*method)(bool)) {
        AddCallback(_pauseCallbacks, owner, MethodKey(method),
                    [owner, method](bool paused) { (owner->*method)(paused); });
    }
    void UnregisterCallbacks(const Tracked* owner);

    ObjectTracker& GetObjectTracker() { return _objectTracker; }
    StateManager& GetStateManager() { return _stateManager; }
    CameraDevice& GetCameraDevice() { return _cameraDevice; }
    /// The camera in use, or null; its key functions (a desk camera's pages) are the host's to call.
    CameraSource* Camera() const { return _camera.get(); }

    /// The newest camera picture (RGB) for the background, kept while the renderer is paused.
    const cv::Mat& BackgroundPicture() const { return _background; }
    void SetRendererPaused(bool paused) { _rendererPaused = paused; }
    bool RendererPaused() const { return _rendererPaused; }

    /// Enabled with the main scene component: without it the camera is not read.
    void SetEnabled(bool enabled);

private:
    friend class ObjectTracker;
    struct Entry {
        Owner owner;
        const void* identity;
        std::string method;
        std::function<void(bool)> call;
    };
    template <class Method>
    static std::string MethodKey(Method method) {
        return std::string(reinterpret_cast<const char*>(&method), sizeof method);
    }
    void AddCallback(std::vector<Entry>& list, const Tracked* owner, std::string method,
                     std::function<void(bool)> call);
    void Publish();
    void OnPaused(bool paused);
    void ApplyResult();
    void ReportAllLost();
    void UpdateWorker();
    std::vector<TargetBehaviour*> LiveTargets() const;

    std::string _cameraChoice;
    CameraOptions _cameraOptions;
    std::shared_ptr<CameraSource> _camera;
    std::unique_ptr<TrackerWorker> _worker;
    bool _inStep = false, _initialised = false, _started = false, _startPending = false, _enabled = true;
    bool _paused = false, _rendererPaused = false;
    std::vector<Entry> _startedCallbacks, _pauseCallbacks;
    ObjectTracker _objectTracker;
    StateManager _stateManager;
    CameraDevice _cameraDevice;
    cv::Mat _background;
};

/// The runtime's main scene component. Enabling it lets the runtime read the camera; disabling it stops that.
class ArvoBehaviour final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace KIVO::Vision
