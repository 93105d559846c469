#pragma once

#include <memory>
#include <string>

#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
class Template;
}

namespace KIVO::Catalog {

/// An older loader that copies animation templates out of the packaged resources, beside the current loading
/// through the asset service and not called by it. Main thread only.
class AnimationLoader final : public Component {
public:
    /// The remembered loader while it lives, else the scene's one, else a new one on "AnimationSystem".
    static AnimationLoader& Instance();
    static AnimationLoader& SetDefaultResourcesLocation(std::string resourcesLocation);

    /// An inactive copy of the template at `animLocation` (else the default location) + "/" + `animId`, named
    /// `animId`; null when there is no such template.
    SceneObject* Load(const std::string& animId, const std::string& animLocation = "");
    Routine LoadCo(std::string animId, std::string animLocation = "");
    SceneObject* GetLoadedAnimation() const { return loadedAnimation.Get(); }

    std::string defaultResourcesLocation = "Animations";

private:
    void Place(const std::shared_ptr<Template>& prefab, const std::string& animId);

    Ref<SceneObject> loadedAnimation;
};

}  // namespace KIVO::Catalog
