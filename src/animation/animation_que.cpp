/*
 * Moves a cursor over a shared list of product numbers, either in order with wrap-around or at
 * random. The list object belongs to the caller as well, so its size can change between calls, and
 * each getter checks the position before reading.
 */
#include "animation/animation_que.h"

#include <random>

#include "base/log.h"
#include "core/utilities/extensions.h"

namespace KIVO::Animation {

void BaseAnimationQue::ResetList() {
    if (animationList) {
        // Clears the shared object itself, so every other holder sees it empty too.
        animationList->clear();
    } else {
        animationList = std::make_shared<std::vector<int>>();
    }
    index = 0;
}

int SequentialAnimationQue::CheckStartOver(int idx, int size, int startOverValue) {
    // With size 3, next from 2 tries 3 and gives 0; previous from 0 tries -1 and gives 2.
    return idx > size - 1 || idx < 0 ? startOverValue : idx;
}

int SequentialAnimationQue::At(const char* warning) const {
    if (index >= 0 && index < Size()) return (*animationList)[index];
    Log::Warning(warning);
    return -1;
}

int SequentialAnimationQue::GetCurrentAnimation() {
    return At("Could not get current animation");
}

int SequentialAnimationQue::GetNextAnimation() {
    index = CheckStartOver(index + 1, Size(), 0);
    return At("Could not get next animation");
}

int SequentialAnimationQue::GetPreviousAnimation() {
    index = CheckStartOver(index - 1, Size(), Size() - 1);
    return At("Could not get next animation");
}

int RandomlAnimationQue::GetCurrentAnimation() {
    if (!animationList || index < 0 || index >= static_cast<int>(animationList->size())) return -1;
    return (*animationList)[index];
}

int RandomlAnimationQue::GetNextAnimation() {
    if (!animationList || animationList->empty()) return -1;
    auto& shared = Core::Extensions::EnumExtensions::Generator();
    // The generator is shared, so its lock is held while drawing.
    const std::lock_guard hold(shared.lock);
    index = std::uniform_int_distribution<int>(0, static_cast<int>(animationList->size()) - 1)(shared.RNG);
    return (*animationList)[index];
}

}  // namespace KIVO::Animation
