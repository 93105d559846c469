#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/math.h"

namespace KIVO {
class SceneObject;
}

namespace KIVO::Catalog {

/// Per-product corrections of how a model shows: parts to hide, its yaw, height and size, and small moves of single
/// parts. The table is packaged data ("catalog/display_fixes.json"), one row for each product id, its corrections
/// applied in order:
///
///     {"hide": [names]}                 deactivate every object of the hierarchy of that exact name
///     {"yaw": degrees}                  local Euler angles (0, degrees, 0)
///     {"lower": y}                      local position (0, y, 0)
///     {"scale": factor}                 local scale of that factor
///     {"nudge": [{"name", "offset"}], "firstOnly": bool, "world": bool}
///                                       add the offset (to the world position with "world"); names ignore case
///                                       unless "world"; with "firstOnly" the row stops after the first part moved
///     {"place": [{"name", "position"}]} set the local position; names ignore case
class AnimationHackFixes {
public:
    struct Fix {
        enum class Kind { Hide, Yaw, Lower, Scale, Nudge, Place } kind;
        std::vector<std::string> names;
        std::vector<Vec3> vectors;  ///< offsets or positions, one for each name
        float value = 0;
        bool firstOnly = false;
        bool world = false;
    };
    struct Row {
        std::string id;
        std::vector<Fix> fixes;
    };

    /// The running engine's table, read from the packaged data on first use.
    static AnimationHackFixes& Instance();
    /// A table from its JSON text; rows or corrections that are malformed are logged and left out.
    static AnimationHackFixes FromJsonText(const std::string& text);

    /// Applies the row named exactly by the object's name; none, no change.
    void FixAnimation(SceneObject& loadedObject) const;
    static void HideChildGOs(SceneObject& parentGO, const std::vector<std::string>& childGONames);
    static void SetObjectRotation(SceneObject& go, float degrees);
    size_t RowCount() const { return _rows.size(); }

private:
    std::vector<Row> _rows;
};

/// Product ids whose animations are offered only on high-end devices, as decimal text: the packaged product data
/// ("catalog/product_data.json"), the one list that the animation system and the screens go by. Read at each call;
/// empty when the file is missing.
std::vector<std::string> HeavyAnimationIds();

}  // namespace KIVO::Catalog
