#pragma once

#include <functional>
#include <memory>
#include <string>

#include "animation/animation_types.h"
#include "base/event.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
class SceneObject;
class Transform;
}  // namespace KIVO

namespace KIVO::Animation {

/// Progress of a stage: the stage, the animation id and a fraction from 0 to 1.
using StageProgress = std::function<void(AnimationSystemComponent stage, const std::string& animId, float progress)>;

/// The stage that brings an animation into memory: for an online load its template lands in the asset system, for
/// an offline load it makes an instance. One load at a time.
class AnimationLoaderStage : public Component {
public:
    struct Loaded {
        bool found = false;         ///< a template or an instance arrived
        Ref<SceneObject> instance;  ///< the instance of an offline load; null for an online one
    };

    virtual Routine LoadCo(std::string animId, bool offline, bool isPreloading) = 0;
    /// What the last `LoadCo` brought.
    virtual Loaded GetLoadedAnimation() const = 0;

    StageProgress OnAnimationLoadProgressUpdate;  ///< set by the animation system while it is enabled
};

/// The stage that binds meshes and materials to a new instance over some frames.
class PostProcessorStage : public Component {
public:
    virtual Routine PostProcessAnimationCo(Ref<SceneObject> instance) = 0;
    /// The object the last run processed; null when it was destroyed meanwhile.
    virtual SceneObject* GetProcessedAnimation() const = 0;

    StageProgress OnAnimationPostProcessProgressUpdate;
};

/// How the animation system and the displayer drive a static model's building animation and display fixes. The
/// catalogue's default animation is the one such component; the engine's one driver is installed with
/// `SetStaticModels`.
class StaticModelDriver {
public:
    virtual ~StaticModelDriver() = default;

    /// The model's building component on its root, or also below it (inactive ones included); null when none.
    virtual Component* Find(const SceneObject& model, bool includeDescendants) const = 0;
    /// Starts the bricks from the beginning.
    virtual void Initialize(Component& building, const std::string& animId, bool looping) = 0;
    /// Cancels the movements and puts the bricks back at their start.
    virtual void StopAnimation(Component& building) = 0;
    /// `handler` runs when a non-looping building ends; one handler per owner, so a second call replaces the first.
    virtual void SubscribeComplete(Component& building, Owner owner, std::function<void()> handler) = 0;
    virtual void UnsubscribeComplete(Component& building, const Owner& owner) = 0;
    /// Makes the model's centre pivot, once.
    virtual void AssignCenterPivot(Component& building, const std::string& animId) = 0;
    virtual Transform* GetCenterPivot(Component& building) = 0;
    /// The per-product display fixes.
    virtual void FixAnimation(SceneObject& model) = 0;
};

/// The running engine's driver, or null.
StaticModelDriver* StaticModels();
void SetStaticModels(std::shared_ptr<StaticModelDriver> driver);

}  // namespace KIVO::Animation
