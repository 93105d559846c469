/*
 * Keeps pending load requests in a deque whose front is served next. Add appends an unknown id;
 * for one already waiting it either refreshes the entry or brings it to the front, so going
 * through Add and AddInFront leaves one entry per id. A replaced or removed entry takes its
 * callback with it, uncalled.
 */
#include "animation/animation_loading_queue.h"

#include <algorithm>

namespace KIVO::Animation {

namespace {
AnimationLoadInfo Entry(const std::string& animId, bool offline, bool preload, bool right,
                        AnimationLoadedCallback callback) {
    // isRetry is not given and so stays false, also when this entry replaces one that had it set.
    return {animId, offline, preload, right, std::move(callback)};
}
}  // namespace

bool AnimationLoadingQueue::Add(const std::string& animId, bool offline, bool preload, bool rightNavigation,
                                AnimationLoadedCallback callback) {
    if (IsAnimationInQueue(animId)) {
        // The new request's flag decides, not that of the waiting entry: a preload keeps the place
        // in the queue, a real load jumps ahead.
        if (preload) {
            UpdateQueueEntry(animId, offline, true, rightNavigation, std::move(callback));
        } else {
            AddInFront(animId, offline, false, rightNavigation, std::move(callback));
        }
        return true;
    }
    animationsToLoad.push_back(Entry(animId, offline, preload, rightNavigation, std::move(callback)));
    return true;
}

void AnimationLoadingQueue::AddInFront(const std::string& animId, bool offline, bool preload, bool rightNavigation,
                                       AnimationLoadedCallback callback) {
    if (animationsToLoad.empty()) {
        animationsToLoad.push_back(Entry(animId, offline, preload, rightNavigation, std::move(callback)));
        return;
    }
    // front() needs a non-empty deque, which the check above ensures.
    if (animationsToLoad.front().animationId == animId) {
        animationsToLoad.front() = Entry(animId, offline, preload, rightNavigation, std::move(callback));
        return;
    }
    // Taking the old entry out first avoids a duplicate: with 5, 7, 9 waiting, a request for 9
    // gives 9, 5, 7.
    Remove(animId);
    animationsToLoad.push_front(Entry(animId, offline, preload, rightNavigation, std::move(callback)));
}

void AnimationLoadingQueue::UpdateQueueEntry(const std::string& animId, bool offline, bool preload,
                                             bool rightNavigation, AnimationLoadedCallback callback) {
    // Searches from the back; an id that is not waiting changes nothing.
    const auto last = std::find_if(animationsToLoad.rbegin(), animationsToLoad.rend(),
                                   [&](const AnimationLoadInfo& entry) { return entry.animationId == animId; });
    if (last == animationsToLoad.rend()) return;
    *last = Entry(animId, offline, preload, rightNavigation, std::move(callback));
}

void AnimationLoadingQueue::Remove(const std::string& animId) {
    // Erases one entry at most, so a caller that must be rid of an id repeats the call while it is
    // still queued.
    const auto first = std::ranges::find(animationsToLoad, animId, &AnimationLoadInfo::animationId);
    if (first != animationsToLoad.end()) animationsToLoad.erase(first);
}

std::optional<AnimationLoadInfo> AnimationLoadingQueue::GetNext() {
    if (animationsToLoad.empty()) return std::nullopt;
    // Moved out before pop_front destroys the element.
    AnimationLoadInfo next = std::move(animationsToLoad.front());
    animationsToLoad.pop_front();
    return next;
}

bool AnimationLoadingQueue::IsAnimationInQueue(const std::string& animId) const {
    return std::ranges::find(animationsToLoad, animId, &AnimationLoadInfo::animationId) != animationsToLoad.end();
}

}  // namespace KIVO::Animation
