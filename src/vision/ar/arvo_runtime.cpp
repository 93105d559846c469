/*
 * Connects the tracker worker with the scene. Data sets, the tracker's on-off state, pausing and
 * enabling all end in UpdateWorker, which passes the combined state to the worker. Once a frame
 * Publish takes the worker's latest result, sets the background picture and moves the targets
 * whose pages were sighted. Targets are matched to pages by name, and they are reported lost
 * whenever tracking stops for a reason other than a missing sighting.
 */
#include "vision/ar/arvo_runtime.h"

#include <glm/gtc/quaternion.hpp>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "vision/ar/target_components.h"
#include "vision/ar/tracker_worker.h"

namespace KIVO::Vision {
namespace {

/// The pose in the engine's axes (x right, y up, z ahead, camera at the origin) from the tracker's (x right, y down).
void PlaceTarget(Transform& transform, const PagePose& pose) {
    // Only y changes sign: (0.1, 0.2, 0.5) becomes (0.1, -0.2, 0.5).
    const auto toEngine = [](cv::Vec3d v) { return Vec3(float(v[0]), float(-v[1]), float(v[2])); };
    const cv::Matx33d& r = pose.rotation;
    const Vec3 right = toEngine({r(0, 0), r(1, 0), r(2, 0)});
    const Vec3 forward = -toEngine({r(0, 1), r(1, 1), r(2, 1)});  // towards the top of the page
    // For a page squarely facing the camera with an identity rotation, right is (1, 0, 0) and
    // forward (0, 1, 0), so this gives (0, 0, -1), back to the camera. The order of the cross
    // product matters: swapped, the three axes would form a mirror image, which no quaternion can
    // express.
    const Vec3 up = glm::cross(forward, right);                   // out of the paper, towards the camera
    transform.SetPosition(toEngine(pose.translation));
    transform.SetRotation(glm::normalize(glm::quat_cast(glm::mat3(right, up, forward))));
}

}  // namespace

bool DataSet::Load(const std::filesystem::path& path, bool absolute) {
    const auto file = absolute || !Engine::IsRunning() ? path : Engine::Current().DataFolder() / path;
    try {
        _targets = std::make_shared<const TargetSet>(ReadTargetSet(file));
        return true;
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("{} cannot be loaded: {}", file.filename().string(), error.what()));
        // A failed load also drops the set that was loaded before.
        _targets = nullptr;
        return false;
    }
}

DataSet* ObjectTracker::CreateDataSet() {
    // Held by unique_ptr, so the returned pointer stays valid while the vector grows, until
    // DestroyDataSet.
    return _dataSets.emplace_back(std::make_unique<DataSet>()).get();
}

bool ObjectTracker::ActivateDataSet(DataSet* dataSet) {
    if (!dataSet || !dataSet->IsLoaded()) return false;
    // One set is active at a time. Activating the same set again is allowed and only creates
    // targets that are missing.
    if (_activeSet && _activeSet != dataSet) DeactivateDataSet(_activeSet);
    _activeSet = dataSet;
    auto& state = ArvoRuntime::Instance().GetStateManager();
    // Removes references to destroyed targets, which the name comparison below would otherwise
    // dereference.
    state.ReassociateTargets();
    for (const PageTarget& page : dataSet->Targets()->pages) {
        bool made = false;
        for (const auto& target : state._targets) made = made || target->TargetName() == page.name;
        if (made) continue;
        SceneObject& object = SceneObject::Create(page.name);
        state._targets.push_back(&object.AddComponent<TargetBehaviour>(page.name, page.width, page.height));
    }
    ArvoRuntime::Instance().UpdateWorker();
    return true;
}

bool ObjectTracker::DeactivateDataSet(DataSet* dataSet) {
    if (!dataSet || dataSet != _activeSet) return false;
    // Has to be done here, because ApplyResult ignores results without an active set and the
    // targets would stay tracked.
    ArvoRuntime::Instance().ReportAllLost();
    _activeSet = nullptr;
    ArvoRuntime::Instance().UpdateWorker();
    return true;
}

bool ObjectTracker::DestroyDataSet(DataSet* dataSet, bool destroyTargets) {
    const auto found =
        std::find_if(_dataSets.begin(), _dataSets.end(), [&](const auto& d) { return d.get() == dataSet; });
    if (found == _dataSets.end()) return false;
    // Deactivated before the erase, or _activeSet would point to a deleted set.
    if (_activeSet == dataSet) DeactivateDataSet(dataSet);
    if (destroyTargets) {
        auto& state = ArvoRuntime::Instance().GetStateManager();
        // Walks a copy of the list, since each call erases from _targets.
        for (TargetBehaviour* target : state.TargetBehaviours()) state.DestroyTargetBehaviour(*target, true);
    }
    _dataSets.erase(found);
    return true;
}

bool ObjectTracker::Start() {
    _active = true;
    // Before Initialise there is no worker and this does nothing; Initialise then applies the
    // stored state.
    ArvoRuntime::Instance().UpdateWorker();
    return true;
}

void ObjectTracker::Stop() {
    if (!_active) return;
    _active = false;
    ArvoRuntime::Instance().UpdateWorker();
    ArvoRuntime::Instance().ReportAllLost();
}

std::vector<TargetBehaviour*> StateManager::TargetBehaviours() const {
    std::vector<TargetBehaviour*> live;
    for (const auto& target : _targets) {
        if (target) live.push_back(target.Get());
    }
    return live;
}

void StateManager::ReassociateTargets() {
    std::erase_if(_targets, [](const auto& target) { return !target; });
}

void StateManager::DestroyTargetBehaviour(TargetBehaviour& target, bool destroyObject) {
    std::erase_if(_targets, [&](const auto& ref) { return ref.Get() == &target; });
    if (destroyObject) {
        Destroy(target.Object());
    } else {
        Destroy(target);
    }
}

bool CameraDevice::SetFocusMode(FocusMode mode) {
    const CameraSource* camera = ArvoRuntime::Instance().Camera();
    // A refused mode leaves the former one in place.
    if (!camera || !camera->Supports(mode)) return false;
    _mode = mode;
    return true;
}

ArvoRuntime& ArvoRuntime::Instance() {
    return EngineLocal<ArvoRuntime>();
}

ArvoRuntime::ArvoRuntime() {
    Frame().publish.Subscribe(this, &ArvoRuntime::Publish);
    Frame().paused.Subscribe(this, &ArvoRuntime::OnPaused);
    Frame().quitting.Subscribe(this, [this] { _worker.reset(); });
}

// Defined here, where TrackerWorker is a complete type, as the unique_ptr needs for deleting it.
ArvoRuntime::~ArvoRuntime() = default;

// Only stored; the choice counts when Initialise opens a camera, and not at all if UseCamera has
// supplied one.
void ArvoRuntime::ChooseCamera(std::string choice, CameraOptions options) {
    _cameraChoice = std::move(choice);
    _cameraOptions = std::move(options);
}

void ArvoRuntime::UseCamera(std::shared_ptr<CameraSource> camera) {
    _camera = std::move(camera);
}

void ArvoRuntime::Initialise() {
    if (_initialised) return;
    // Set at once, so initialising happens a single time, even when no camera could be opened.
    _initialised = true;
    if (!_camera) {
        std::string error;
        _camera = OpenCamera(_cameraChoice, _cameraOptions, error);
        if (!_camera) Log::Warning(fmt::format("No camera: {}. The app goes on without pictures.", error));
    }
    _worker = std::make_unique<TrackerWorker>(_camera, _inStep);
    UpdateWorker();
    // The started callbacks wait for the next Publish, so those registered later in the same frame
    // are still called.
    _startPending = true;
}

void ArvoRuntime::AddCallback(std::vector<Entry>& list, const Tracked* owner, std::string method,
                              std::function<void(bool)> call) {
    const Owner key(owner);
    std::erase_if(list, [](const Entry& entry) { return !entry.owner.IsAlive(); });
    for (const Entry& entry : list) {
        // The same owner and method registered twice is called once; the first entry stays.
        if (entry.identity == key.Identity() && entry.method == method) return;
    }
    list.push_back({key, key.Identity(), std::move(method), std::move(call)});
}

void ArvoRuntime::UnregisterCallbacks(const Tracked* owner) {
    const Owner key(owner);
    for (auto* list : {&_startedCallbacks, &_pauseCallbacks}) {
        std::erase_if(*list, [&](const Entry& entry) { return entry.identity == key.Identity(); });
    }
}

void ArvoRuntime::SetEnabled(bool enabled) {
    _enabled = enabled;
    UpdateWorker();
}

std::vector<TargetBehaviour*> ArvoRuntime::LiveTargets() const {
    return _stateManager.TargetBehaviours();
}

// Passes on the whole state each time, so callers change their flag first and then call this. With
// the tracker stopped but the runtime enabled and not paused, tracking is off while the worker
// itself is not paused, so pictures can go on.
void ArvoRuntime::UpdateWorker() {
    if (!_worker) return;
    const DataSet* active = _objectTracker._activeSet;
    _worker->SetTargets(active ? active->Targets() : nullptr);
    _worker->SetTracking(_objectTracker._active && _enabled && !_paused);
    _worker->SetPaused(_paused || !_enabled);
}

void ArvoRuntime::ReportAllLost() {
    for (TargetBehaviour* target : LiveTargets()) target->SetTracked(false);
}

void ArvoRuntime::Publish() {
    if (_startPending) {
        _startPending = false;
        _started = true;
        // Copied because a callback may register or unregister others during the loop. Liveness is
        // tested for each entry, as an earlier callback may have destroyed a later owner.
        const auto callbacks = _startedCallbacks;
        for (const Entry& entry : callbacks) {
            if (entry.owner.IsAlive()) entry.call(false);
        }
    }
    if (!_worker) return;
    ApplyResult();
}

void ArvoRuntime::ApplyResult() {
    auto result = _worker->Take();
    // No new result leaves the targets as they are, rather than lost.
    if (!result) return;
    // Set before the tracking checks, so the background also moves on while nothing is tracked.
    if (!_rendererPaused) _background = result->picture;
    const DataSet* active = _objectTracker._activeSet;
    // A result worked out before a stop or deactivation may arrive after it, and must not mark the
    // lost targets as tracked again.
    if (!result->tracked || !_objectTracker._active || !active) return;
    const auto& pages = active->Targets()->pages;
    for (TargetBehaviour* target : LiveTargets()) {
        const PageSighting* seen = nullptr;
        for (const PageSighting& sighting : result->sightings) {
            if (pages[sighting.page].name == target->TargetName()) seen = &sighting;
        }
        // Placed before SetTracked, so whoever reacts to the change finds the new pose. A target
        // without a sighting keeps its last one.
        if (seen) PlaceTarget(target->GetTransform(), seen->pose);
        target->SetTracked(seen != nullptr);
    }
}

void ArvoRuntime::OnPaused(bool paused) {
    _paused = paused;
    // The worker and the targets are brought up to date before the callbacks, which then see the
    // new state.
    UpdateWorker();
    if (paused) ReportAllLost();  // the camera stops with the app
    const auto callbacks = _pauseCallbacks;
    for (const Entry& entry : callbacks) {
        if (entry.owner.IsAlive()) entry.call(paused);
    }
}

void ArvoBehaviour::OnEnable() {
    ArvoRuntime::Instance().SetEnabled(true);
}

void ArvoBehaviour::OnDisable() {
    // While the engine shuts down, the runtime is not asked for again.
    if (Engine::IsRunning()) ArvoRuntime::Instance().SetEnabled(false);
}

}  // namespace KIVO::Vision
