/*
 * Gathers the transforms of a hierarchy on waking, then periodically sets each one's object active
 * or inactive by comparing its x scale with a threshold.
 */
#include "catalog_data/model/small_parts_visibility_check.h"

#include "engine/scene/scene_object.h"

namespace KIVO::Catalog {

void SmallPartsVisibilityCheck::Awake() {
    allTransforms.clear();
    for (SceneObject* object : Object().Subtree(true)) allTransforms.emplace_back(object->GetTransform());
}

void SmallPartsVisibilityCheck::Update() {
    // Four updates only count; the fifth resets the counter and checks.
    if (++checkStep < checkInterval) return;
    checkStep = 0;
    for (const auto& transform : allTransforms)
        if (transform) transform->Object().SetActive(transform->LocalScale().x > scaleToHide);
}

}  // namespace KIVO::Catalog
