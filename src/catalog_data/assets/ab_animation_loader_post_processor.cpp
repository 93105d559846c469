/*
 * Walks the nodes of a loaded animation and gives each a renderer, a material and its mesh from
 * the asset system. The work is a routine that gives up the frame at intervals and reports
 * progress as it goes. The mesh archives must already be in the asset system's memory, since a
 * mesh not found there is logged and its node left without one. Progress 1 is sent after the last
 * node, between two waits for the end of a frame.
 */
#include "catalog_data/assets/ab_animation_loader_post_processor.h"

#include <algorithm>
#include <map>

#include "base/log.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "engine/assets/asset_node_info.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Catalog {

ABAnimationLoaderPostProcessor::ABAnimationLoaderPostProcessor()
    : coloredOpaqueInstancedMaterial(Material::Glossy()),
      coloredTransparentInstancedMaterial(Material::Translucent()) {}

Routine ABAnimationLoaderPostProcessor::PostProcessAnimationCo(Ref<SceneObject> animationLoaded) {
    processedAnimation = animationLoaded;
    // A null animation still replaces the former result, and ends without any progress report.
    if (!animationLoaded) co_return;
    const std::string animId = animationLoaded->Name();
    // The nodes are held as Refs because the routine waits between them, and one may be destroyed
    // in the meantime; the loop skips those.
    std::vector<Ref<AssetNodeInfo>> nodes;
    for (AssetNodeInfo* info : animationLoaded->GetComponentsInChildren<AssetNodeInfo>(true))
        if (!info->meshId.empty()) nodes.emplace_back(info);
    ABAssetSystem& assets = ABAssetSystem::Instance();
    const size_t n = nodes.size();
    // A wait follows every k-th node. With 100 nodes k is 3, giving 34 waits; with 20 nodes the
    // division gives 0, and the floor of 1 keeps `i % k` from dividing by zero.
    const size_t k = std::max<size_t>(1, n / 30);
    assets.ClearMeshCache();
    // A textured part has a material of its own picture, shared by the nodes that show it.
    std::map<std::pair<const Texture*, bool>, std::shared_ptr<Material>> texturedMaterials;

    for (size_t i = 0; i < n; ++i) {
        AssetNodeInfo* node = nodes[i].Get();
        if (!node) continue;
        SceneObject& object = node->Object();
        // The shared mesh comes from its archive, so the template carries no renderer for it; one is made here.
        MeshRenderer& renderer = object.GetOrAddComponent<MeshRenderer>();
        if (UseInstancedMaterials && node->color) {
            renderer.material =
                node->color->a > 0.99f ? coloredOpaqueInstancedMaterial : coloredTransparentInstancedMaterial;
            renderer.color = *node->color;
        }
        std::string meshId = node->meshId;
        // The ids are looked up in lower case. The unsigned char parameter matters, since
        // std::tolower is undefined for negative values other than EOF.
        std::ranges::transform(meshId, meshId.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const auto mesh = assets.GetMesh(meshId, std::to_string(node->variant));
        if (!mesh) {
            Log::Error("Anim: " + animId + ", Mesh with id: " + meshId +
                       " and variant: " + std::to_string(node->variant) + " could not be loaded");
            // This also skips the progress report and the wait below, even when the node's turn
            // for them has come.
            continue;
        }
        object.GetOrAddComponent<MeshFilter>().mesh = mesh;
        // A picture overrides the shared material chosen above.
        if (auto texture = assets.GetMeshTexture(meshId, std::to_string(node->variant))) {
            const bool transparent = node->color && node->color->a <= 0.99f;
            // Transparency is part of the key because opaque and translucent nodes may show the
            // same picture. The raw pointer stays valid as a key, since the material stored under
            // it holds the texture.
            auto& material = texturedMaterials[{texture.get(), transparent}];
            if (!material) material = transparent ? Material::Translucent() : Material::Glossy();
            material->texture = std::move(texture);
            renderer.material = material;
            renderer.color = node->color.value_or(Color::White());
        }
        if (i % k == 0) {
            // The fraction starts at 0 and stays below 1 in the loop, so the value 1 comes from
            // the call after it, also when there are no nodes.
            FireAnimationPostProcessProgressUpdate(animId, float(i) / float(n));
            co_await NextFrame();
        }
        // Shadows and motion vectors are off for every renderer of this engine.
    }
    co_await EndOfFrame();
    FireAnimationPostProcessProgressUpdate(animId, 1.0f);
    co_await EndOfFrame();
}

void ABAnimationLoaderPostProcessor::FireAnimationPostProcessProgressUpdate(const std::string& animId, float progress) {
    if (OnAnimationPostProcessProgressUpdate)
        OnAnimationPostProcessProgressUpdate(LoadStage::PostProcessor, animId, progress);
}

}  // namespace KIVO::Catalog
