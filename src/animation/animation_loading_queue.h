#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace KIVO {
class SceneObject;
}

namespace KIVO::Animation {

/// Called when a load request ends: the id and the model, or null.
using AnimationLoadedCallback = std::function<void(const std::string& animId, SceneObject* model)>;

/// One pending load request.
struct AnimationLoadInfo {
    std::string animationId;  ///< the product number as decimal text
    bool offlineAnimation = false;
    bool isPreloading = false;  ///< bring the template into memory only
    bool isRightNavigation = false;
    AnimationLoadedCallback onAnimationLoadedCallback;  ///< may be empty
    /// A real load made again because what it had brought was unloaded while it ran, and its request stood.
    bool isRetry = false;
};

/// The load requests that wait for the running load to end, front first. Ids compare exactly.
class AnimationLoadingQueue final : public Component {
public:
    /// A queued preload is updated in place; a queued real request moves to the front; else appended.
    bool Add(const std::string& animId, bool offline, bool preload, bool rightNavigation,
             AnimationLoadedCallback callback);
    void AddInFront(const std::string& animId, bool offline, bool preload, bool rightNavigation,
                    AnimationLoadedCallback callback);
    /// The last entry of that id takes the flags and the callback.
    void UpdateQueueEntry(const std::string& animId, bool offline, bool preload, bool rightNavigation,
                          AnimationLoadedCallback callback);
    void Remove(const std::string& animId);
    const AnimationLoadInfo* PeekNext() const { return animationsToLoad.empty() ? nullptr : &animationsToLoad.front(); }
    std::optional<AnimationLoadInfo> GetNext();
    int GetItemsCount() const { return static_cast<int>(animationsToLoad.size()); }
    void Clear() { animationsToLoad.clear(); }
    bool IsAnimationInQueue(const std::string& animId) const;

    std::deque<AnimationLoadInfo> animationsToLoad;
};

}  // namespace KIVO::Animation
