#pragma once

#include <cstdint>
#include <string>

#include "catalog_data/load_stage.h"

namespace KIVO::Animation {

enum class AnimationSystemStatus : int32_t { NotInitialized = 0, Ready = 1, Loading = 2, PostProcessing = 3 };

/// What the animation system's last operation came to. 4 and 11 are reserved: no operation reports them.
enum class Result : int32_t {
    None = 0,
    Success = 1,
    Error_NotInitialized = 2,
    Error_SameAnimationIdIsAlreadyLoading = 3,
    Error_SyncLoadingAlreadyInProgress = 4,
    Error_AnimationAlreadyLoaded = 5,
    Error_AnimationAlreadyInQueue = 6,
    Error_AnimationCouldNotBeLoaded = 7,
    Error_InvalidAnimationId = 8,
    Error_InvalidAnimationFile = 9,
    Error_AnimationIdNotAvailable = 10,
    Error_AnimationCouldNotBePlayed = 11,
};

enum class LoadingType : int32_t { None = 0, Loading = 1, Preloading = 2 };

/// The load stages that report progress.
using AnimationSystemComponent = Catalog::LoadStage;

}  // namespace KIVO::Animation
