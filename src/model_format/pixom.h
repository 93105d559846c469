#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "model_format/format_version.h"

namespace KIVO::PIXOM {

/// A brick model as a model file holds it: plain data, filled by `PixomReader`. An empty optional or a null slot is
/// what the file did not give, or what a failed read did not reach.
struct Pixom {
    struct Brick {
        struct Part {
            /// Places the part in the model, in the engine's frame.
            struct Bone {
                Vec3 position{0};
                int refId = 0;
                Quat rotation{0, 0, 0, 0};  ///< as read, not normalised; all zero until read
            };

            /// Always one slot; empty when the part has no bone.
            std::array<std::optional<Bone>, 1> bones;
            /// One id per decoration surface, 0 for none; absent when the file names none.
            std::optional<std::vector<int>> decorations;
            std::string designId;  ///< the geometry to use
            /// Material ids per surface; 0 repeats the entry before it.
            std::vector<int> materials;
            int refId = 0;  ///< what group part references point to
        };

        std::string designId;
        std::vector<std::optional<Part>> parts;
        int refId = 0;
    };

    /// A node of a tree of parts, owned from the top through `Pixom::groups` and `children`.
    struct BrickGroup {
        std::optional<std::vector<std::unique_ptr<BrickGroup>>> children;
        BrickGroup* parent = nullptr;  ///< the enclosing group, which owns this one; null at the top
        /// Part ids. A top-level group with nested groups also holds theirs, after its own, depth first.
        std::vector<int> partRefs;
    };

    struct PixomCamera {
        float distance = 0;
        float fov = 0;
        std::vector<float> transformation;  ///< as stored, however many numbers
    };

    std::vector<std::optional<Brick>> bricks;
    std::optional<PixomCamera> camera;
    std::optional<std::vector<std::unique_ptr<BrickGroup>>> groups;
    FormatVersion pixomVersion;
    std::optional<std::string> name;
};

}  // namespace KIVO::PIXOM
