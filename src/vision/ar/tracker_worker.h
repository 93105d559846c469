#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/cameras/camera_source.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Vision {

/// What the worker saw in one picture.
struct TrackingResult {
    uint64_t generation = 0;  ///< of the settings it was made under; older results are dropped
    cv::Mat picture;          ///< RGB, for the camera background
    bool tracked = false;     ///< whether pages were looked for in it
    std::vector<PageSighting> sightings;
    double focal = 0;
};

/// Reads the camera and runs the page tracker on its own thread, keeping only the newest result for the main thread
/// to take. In step mode there is no thread: `Take` reads and tracks one picture in the caller's thread.
class TrackerWorker {
public:
    TrackerWorker(std::shared_ptr<CameraSource> camera, bool inStep);
    /// Waits for the thread to end.
    ~TrackerWorker();
    TrackerWorker(const TrackerWorker&) = delete;
    TrackerWorker& operator=(const TrackerWorker&) = delete;

    /// What to track; null tracks nothing. Results of earlier settings are dropped from now on.
    void SetTargets(std::shared_ptr<const TargetSet> targets);
    void SetTracking(bool on);
    /// While paused the camera is not read.
    void SetPaused(bool paused);
    uint64_t Generation() const { return _generation; }

    /// The newest result not yet taken, if any.
    std::optional<TrackingResult> Take();
    /// Whether the camera has stopped giving pictures for good.
    bool CameraGone() const { return _cameraGone; }

private:
    void Run();
    std::optional<TrackingResult> ReadAndTrack();

    std::shared_ptr<CameraSource> _camera;
    const bool _inStep;
    std::mutex _mutex;  ///< guards the settings and `_result`
    std::condition_variable _wake;
    std::shared_ptr<const TargetSet> _targets;
    bool _tracking = false, _paused = false, _stopping = false;
    std::atomic<uint64_t> _generation{1};
    std::atomic<bool> _cameraGone{false};
    std::optional<TrackingResult> _result;
    // Worker side only:
    std::unique_ptr<PageTracker> _tracker;
    const TargetSet* _trackerTargets = nullptr;
    std::thread _thread;
};

}  // namespace KIVO::Vision
