#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/gltf_model.h"

namespace KIVO::Content {

/// Puts a toy model together from parts, as a modelling program would export it: one root, a node for each part,
/// meshes with a coloured material, and optionally a building clip in which the parts drop into place from the
/// bottom up. Parts of the same shape and colour share a mesh.
class ModelMaker {
public:
    explicit ModelMaker(std::string name) : _name(std::move(name)) {}

    /// `shape` names the geometry: parts that give the same name must give the same data.
    void Add(const std::string& shape, const MeshData& data, Color color, Vec3 position, Vec3 degrees = Vec3(0));
    /// Names the last part added, for a clip or a fix that looks for it.
    void NameLast(std::string name);
    size_t PartCount() const { return _parts.size(); }

    /// Seconds from the start of the clip at which each part lands, in the order added.
    std::vector<float> LandingTimes() const;
    /// Length of the building clip, in seconds.
    float ClipLength() const;

    /// With `clip`, a building clip named "build".
    GltfModel Make(bool clip) const;

    /// A part that drops takes this long, from this high above its place.
    static constexpr float DROP_SECONDS = 0.25f;
    static constexpr float DROP_HEIGHT = 0.12f;
    /// Between one part and the next.
    static constexpr float PART_INTERVAL = 0.18f;

private:
    struct Part {
        std::string name;
        int mesh;
        Vec3 position;
        Quat rotation;
    };
    /// Parts in the order in which they are built: bottom first.
    std::vector<size_t> BuildOrder() const;

    std::string _name;
    std::vector<Part> _parts;
    std::vector<std::shared_ptr<Mesh>> _meshes;
    std::vector<std::optional<Color>> _colors;
    std::map<std::pair<std::string, uint32_t>, int> _meshByShapeAndColor;
};

}  // namespace KIVO::Content
