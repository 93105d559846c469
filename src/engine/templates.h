#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene_object.h"

namespace KIVO {

/// Makes trees of objects: from a function, or from a model that was read.
class Template {
public:
    /// Fills a new root object, which has its parent already. Nothing wakes before it returns.
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}
    virtual ~Template() = default;

    const std::string& Name() const { return _name; }

    /// A new tree, named as the template followed by " (copy)". An inactive one does not wake until it is activated.
    SceneObject& Instantiate(Transform* parent = nullptr, bool active = true) const;

private:
    std::string _name;
    Builder _builder;
};

/// Registers a template as the packaged resource at `path`. Its name is the path's last segment.
void RegisterTemplate(const std::string& path, Template::Builder builder);

}  // namespace KIVO
