#pragma once

#include "engine/scene/component.h"

namespace KIVO::Catalog {
class CatalogManager;
}
namespace KIVO::Catalog::RDS {
class RemoteDataService;
}
namespace KIVO::Animation {
class AnimationDisplayer;
class AnimationSystem;
class ARCamera;
class SecondaryAnimationHandler;
class TrackingManager;
}  // namespace KIVO::Animation

namespace KIVO::App {

/// The objects that turn the downloaded catalogue into models on the page, as the screens reach them.
struct CatalogPipeline {
    Ref<Animation::AnimationSystem> animationSystem;
    Ref<Animation::AnimationDisplayer> animationDisplayer;
    Ref<Animation::TrackingManager> trackingManager;
    Ref<Catalog::RDS::RemoteDataService> remoteDataService;
    Ref<Catalog::CatalogManager> catalogManager;
    Ref<Animation::ARCamera> arCamera;
    Ref<SceneObject> animationHolder;    ///< what the page's pose moves
    Ref<Transform> animationTarget;      ///< the model's parent, which gestures turn and scale
    Ref<SceneObject> animationCarousel;  ///< between the two; lowered for a level view
    /// The small model beside a few products' building animations, with its own camera drawn over the scene.
    Ref<Animation::SecondaryAnimationHandler> secondaryAnimationHandler;
};

/// The layer of the secondary model, which only its own camera draws.
inline constexpr int SECONDARY_ANIMATION_LAYER = 8;

/// Builds, under `root`, the animation system with its catalogue loading stages, the catalogue download, the remote
/// data service with its search client, page tracking, the carousel over `holder` and the secondary animation, all
/// inactive until `root` wakes. `camera` is the AR camera's object.
CatalogPipeline BuildCatalogPipeline(SceneObject& root, SceneObject& camera, SceneObject& holder);

}  // namespace KIVO::App
