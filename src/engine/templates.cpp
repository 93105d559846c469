/*
 * Builds object trees from templates and registers templates as resources.
 */
#include "engine/templates.h"

#include "engine/resources.h"

namespace KIVO {

SceneObject& Template::Instantiate(Transform* parent, bool active) const {
    // Lasts past `SetActive`, so an inactive root is switched off before the scope ends.
    const BuildScope scope;
    SceneObject& root = SceneObject::Create(_name + " (copy)", parent);
    _builder(root);
    if (!active) root.SetActive(false);
    return root;
}

void RegisterTemplate(const std::string& path, Template::Builder builder) {
    // Without a slash, `npos + 1` wraps to 0 and the whole path is the name.
    Resources().Register(path, std::make_shared<Template>(path.substr(path.rfind('/') + 1), std::move(builder)));
}

}  // namespace KIVO
