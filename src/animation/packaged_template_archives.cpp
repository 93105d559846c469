#include "animation/packaged_template_archives.h"

#include "base/files.h"
#include "engine/assets/asset_archive.h"
#include "engine/resources.h"
#include "engine/templates.h"

namespace KIVO::Animation {

std::shared_ptr<Template> ReadPackagedTemplateArchive(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The archive keeps only a weak hold on its instances, so the template may outlive it.
    const std::shared_ptr<AssetArchive> archive = AssetArchive::ReadOrThrow(ReadFile(file));
    return archive->GetTemplate(name);
}

void UsePackagedTemplateArchives() {
    Resources().SetLoader<Template>("", ReadPackagedTemplateArchive);
}

}  // namespace KIVO::Animation
