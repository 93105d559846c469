#pragma once

#include "animation/load_stages.h"

namespace KIVO::Catalog {
class ABDownloader;
}

namespace KIVO::Animation {

/// A loader stage on the catalogue's downloader: the descriptor and archives of an animation when its template is
/// not in memory yet, then the template from the asset system. Offline animations come from the packaged templates.
class DownloadingAnimationLoader final : public AnimationLoaderStage {
public:
    Routine LoadCo(std::string animId, bool offline, bool isPreloading) override;
    Loaded GetLoadedAnimation() const override { return last; }

    Ref<Catalog::ABDownloader> downloader;

private:
    Loaded last;
};

}  // namespace KIVO::Animation
