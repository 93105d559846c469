#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/json.h"
#include "engine/engine_local.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO {

/// What a template node's glTF extras say about it: which shared mesh it shows, in which colour, and the whole
/// record for the layers above, which read their own members from it.
class AssetNodeInfo final : public Component {
public:
    std::string meshId;  ///< empty for a node that shows no shared mesh
    int variant = 0;
    std::optional<Color> color;
    Json extras;

private:
    std::unique_ptr<Component> Copy() const override { return std::make_unique<AssetNodeInfo>(*this); }
};

/// Makes the components that templates name in their extras ("components": [{"type": name, ...}]). The layers that
/// define such components register them; a type nobody registered is left in `AssetNodeInfo::extras` alone.
struct TemplateComponentFactories {
    using Factory = std::function<void(SceneObject& node, const Json& record)>;
    std::map<std::string, Factory, std::less<>> byType;
};

inline TemplateComponentFactories& TemplateComponents() {
    return EngineLocal<TemplateComponentFactories>();
}

}  // namespace KIVO
