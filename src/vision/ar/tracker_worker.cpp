/*
 * Turns camera pictures into tracking results and hands the newest to the main thread. The setters
 * change the settings under the mutex and raise a generation number; ReadAndTrack copies settings
 * and number together, then reads and tracks without the lock. A result whose number is no longer
 * current is dropped, so none made under earlier settings is handed out. The thread's loop and the
 * in-step path share ReadAndTrack.
 */
#include "vision/ar/tracker_worker.h"

#include <opencv2/imgproc.hpp>

#include "base/log.h"

namespace KIVO::Vision {

TrackerWorker::TrackerWorker(std::shared_ptr<CameraSource> camera, bool inStep)
    : _camera(std::move(camera)), _inStep(inStep) {
    if (!_inStep) _thread = std::thread([this] { Run(); });
}

TrackerWorker::~TrackerWorker() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so the loop cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void TrackerWorker::SetTargets(std::shared_ptr<const TargetSet> targets) {
    {
        std::lock_guard lock(_mutex);
        _targets = std::move(targets);
        ++_generation;
        _result.reset();
    }
    _wake.notify_all();
}

void TrackerWorker::SetTracking(bool on) {
    {
        std::lock_guard lock(_mutex);
        // An unchanged value keeps the generation, so a finished result is not thrown away for
        // nothing.
        if (_tracking == on) return;
        _tracking = on;
        ++_generation;
        _result.reset();
    }
    _wake.notify_all();
}

void TrackerWorker::SetPaused(bool paused) {
    {
        std::lock_guard lock(_mutex);
        _paused = paused;
        ++_generation;
        _result.reset();
    }
    _wake.notify_all();
}

std::optional<TrackingResult> TrackerWorker::ReadAndTrack() {
    std::shared_ptr<const TargetSet> targets;
    bool tracking;
    uint64_t generation;
    {
        std::lock_guard lock(_mutex);
        if (_paused) return std::nullopt;
        targets = _targets;
        tracking = _tracking;
        generation = _generation;
    }
    if (!_camera || _cameraGone) return std::nullopt;
    TrackingResult result;
    result.generation = generation;
    result.picture = _camera->Read();
    // The exchange returns the earlier value, so the warning is logged once.
    if (_camera->IsGone() && !_cameraGone.exchange(true)) {
        Log::Warning(_camera->Describe() + " has stopped giving pictures");
    }
    if (result.picture.empty()) return std::nullopt;
    result.focal = _camera->Focal();
    if (tracking && targets) {
        // The tracker is built on the first tracked picture after the set changes, on the side
        // that uses it.
        if (_trackerTargets != targets.get()) {
            _tracker = std::make_unique<PageTracker>(targets);
            _trackerTargets = targets.get();
        }
        cv::Mat grey;
        cv::cvtColor(result.picture, grey, result.picture.channels() == 3 ? cv::COLOR_RGB2GRAY : cv::COLOR_RGBA2GRAY);
        result.sightings = _tracker->Process(grey, result.focal);
        result.tracked = true;
    } else if (_tracker) {
        _tracker->Reset();  // a page seen before a pause is found afresh after it
    }
    return result;
}

void TrackerWorker::Run() {
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_paused; });
            if (_stopping) return;
        }
        auto result = ReadAndTrack();
        if (!result) {
            std::unique_lock lock(_mutex);
            // Without a picture, wait up to 20 ms instead of spinning; the predicate lets the
            // destructor cut the wait short.
            _wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return _stopping; });
            continue;
        }
        std::lock_guard lock(_mutex);
        // The settings may have changed during the unlocked read. A current result replaces one
        // not yet taken.
        if (result->generation == _generation) _result = std::move(result);
    }
}

std::optional<TrackingResult> TrackerWorker::Take() {
    if (_inStep) {
        auto result = ReadAndTrack();
        if (result && result->generation == _generation) return result;
        return std::nullopt;
    }
    std::lock_guard lock(_mutex);
    auto result = std::move(_result);
    _result.reset();
    if (result && result->generation != _generation) return std::nullopt;
    return result;
}

}  // namespace KIVO::Vision
