#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalog_data/load_stage.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
class Template;
class SceneObject;
}  // namespace KIVO

namespace KIVO::Catalog {

class ABAssetSystem;
class ABDownloader;

/// The first stage of loading one animation: its template from the asset system, downloaded first when it is not
/// there; for a packaged offline animation, its inactive instance. One load at a time.
class ABAnimationLoader final : public Component {
public:
    /// What one load gave: a template, an offline instance, or neither.
    struct Loaded {
        std::shared_ptr<Template> prefab;
        Ref<SceneObject> instance;
        explicit operator bool() const { return prefab || instance; }
    };

    Routine LoadCo(std::string animId, bool offlineAnimation, bool isPreloading = false);
    const Loaded& GetLoadedAnimation() const { return loadedAnimation; }
    /// Loading without waiting is not offered.
    Loaded Load(const std::string&) const { return {}; }
    void FireAnimationLoadProgressUpdate(const std::string& animId, float progress);

    std::function<void(LoadStage, const std::string& animId, float progress)> OnAnimationLoadProgressUpdate;
    Ref<ABDownloader> abDownloader;
    Ref<ABAssetSystem> assetSystem;

private:
    Loaded LookUp(const std::string& animId, bool offlineAnimation);

    Loaded loadedAnimation;
};

}  // namespace KIVO::Catalog
