#pragma once

#include "animation/load_stages.h"

namespace KIVO::Catalog {
class ABAnimationLoader;
class ABAnimationLoaderPostProcessor;
}  // namespace KIVO::Catalog

namespace KIVO::Animation {

/// The animation system's loader stage on the catalogue's animation loader, which sits on the same object or is given.
class CatalogueLoaderStage final : public AnimationLoaderStage {
public:
    Routine LoadCo(std::string animId, bool offline, bool isPreloading) override;
    Loaded GetLoadedAnimation() const override;

    Ref<Catalog::ABAnimationLoader> loader;

protected:
    void Awake() override;
};

/// The post-processor stage on the catalogue's post-processor.
class CataloguePostProcessorStage final : public PostProcessorStage {
public:
    Routine PostProcessAnimationCo(Ref<SceneObject> instance) override;
    SceneObject* GetProcessedAnimation() const override;

    Ref<Catalog::ABAnimationLoaderPostProcessor> postProcessor;

protected:
    void Awake() override;
};

/// Static models through the catalogue's default animation and its packaged display fixes.
class DefaultAnimationDriver final : public StaticModelDriver {
public:
    Component* Find(const SceneObject& model, bool includeDescendants) const override;
    void Initialize(Component& building, const std::string& animId, bool looping) override;
    void StopAnimation(Component& building) override;
    void SubscribeComplete(Component& building, Owner owner, std::function<void()> handler) override;
    void UnsubscribeComplete(Component& building, const Owner& owner) override;
    void AssignCenterPivot(Component& building, const std::string& animId) override;
    Transform* GetCenterPivot(Component& building) override;
    void FixAnimation(SceneObject& model) override;
};

class AnimationSystem;

/// Puts on `object` an animation system that loads the catalogue's archives: the asset system, the downloader, the
/// catalogue loader and post-processor with their stages and the loading queue. Static models play through
/// `DefaultAnimationDriver`, and templates may name the catalogue's components. The system's `Init` makes it ready.
AnimationSystem& AddCatalogueAnimationSystem(SceneObject& object);

}  // namespace KIVO::Animation
