/*
 * Wires catalogue components into templates and gives a model's nodes their meshes. The
 * registration function fills a table of factories keyed by component name, each of which adds its
 * component to the node it is given; only the one for the default animation also reads values from
 * the template's record. On waking, the optional mesh binding runs before the display fixes, so
 * the fixes work on nodes that already have their mesh filters.
 */
#include "catalog_data/model/model_builder.h"

#include "base/json.h"
#include "catalog_data/asset_processor/asset_bundle_loader.h"
#include "catalog_data/asset_processor/utils.h"
#include "catalog_data/model/animation_hack_fixes.h"
#include "catalog_data/model/default_animation.h"
#include "catalog_data/model/small_parts_visibility_check.h"
#include "engine/assets/asset_node_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Catalog {

void ModelBuilder::Awake() {
    if (buildOnAwake) BuildModel(meshesSource);
    AnimationHackFixes::Instance().FixAnimation(Object());
}

void ModelBuilder::BuildModel(MeshesSource source) {
    // Kept, so that a later call without an argument uses this source again.
    meshesSource = source;
    const auto nodes = Object().GetComponentsInChildren<AssetNodeInfo>(true);
    // Once, ahead of the loop, because each `LoadMesh` below may go to the loader's archives.
    if (source == MeshesSource::AssetBundles) AssetProcessor::AssetBundleLoader::Init();
    for (AssetNodeInfo* node : nodes) {
        auto& filter = AssetProcessor::Utils::_GetOrAddComponent<MeshFilter>(node->Object());
        filter.mesh = source == MeshesSource::AssetBundles
                          ? AssetProcessor::AssetBundleLoader::LoadMesh(node->meshId, node->variant)
                          : AssetProcessor::MeshLoader::LoadMesh(node->meshId, node->variant);
    }
}

void RegisterTemplateComponents() {
    auto& factories = TemplateComponents().byType;
    factories["ModelBuilder"] = [](SceneObject& node, const Json&) { node.AddComponent<ModelBuilder>(); };
    factories["SmallPartsVisibilityCheck"] = [](SceneObject& node, const Json&) {
        node.AddComponent<SmallPartsVisibilityCheck>();
    };
    factories["DefaultAnimation"] = [](SceneObject& node, const Json& record) {
        auto& animation = node.AddComponent<DefaultAnimation>();
        // A value that is not a number leaves the member's default: a record with the text "5" for
        // "animRotateDuration" keeps 3 seconds.
        const auto number = [&](const char* key, float& value) {
            if (record[key].IsNumber()) value = float(record[key].AsDouble());
        };
        number("animFallStartDelay", animation.animFallStartDelay);
        number("animRotateStartDelay", animation.animRotateStartDelay);
        number("animRotateDuration", animation.animRotateDuration);
        if (record["isRotationEnabled"].IsBool()) animation.isRotationEnabled = record["isRotationEnabled"].AsBool();
    };
}

}  // namespace KIVO::Catalog
