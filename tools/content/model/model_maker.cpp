/*
 * Collects coloured parts and turns them into a model with one root, plus a building clip on
 * request. Add stores the parts and shares meshes between them; Make lays out the nodes and takes
 * its timing from LandingTimes, which rests on BuildOrder. Parts keep the order in which they were
 * added throughout, and the build order affects times alone.
 */
#include "content/model/model_maker.h"

namespace KIVO::Content {

void ModelMaker::Add(const std::string& shape, const MeshData& data, Color color, Vec3 position, Vec3 degrees) {
    const Color32 c = color.ToColor32();
    // Packs the colour into one number: red d0, green 31, blue 2d and alpha ff give d0312dff.
    // Colours that round to the same 8-bit values share a mesh.
    const uint32_t colorKey = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    // The candidate index is the one the new mesh will get. If the key exists, the stored index
    // stays and `data` is ignored.
    auto [found, added] = _meshByShapeAndColor.try_emplace({shape, colorKey}, int(_meshes.size()));
    if (added) {
        auto mesh = Mesh::Create(data);
        mesh->name = fmt::format("{}_{:08x}", shape, colorKey);
        // Meshes and colours grow together, so that one index serves both.
        _meshes.push_back(std::move(mesh));
        _colors.push_back(color);
    }
    _parts.push_back({fmt::format("{}_{}", shape, _parts.size()), found->second, position, Euler(degrees)});
}

void ModelMaker::NameLast(std::string name) {
    // Needs at least one part added before.
    _parts.back().name = std::move(name);
}

std::vector<size_t> ModelMaker::BuildOrder() const {
    std::vector<size_t> order(_parts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort compares the height of each part's bottom. Being stable, it leaves parts of equal
    // height in the order added.
    std::ranges::stable_sort(order, [&](size_t a, size_t b) {
        const float low = _parts[a].position.y + _meshes[size_t(_parts[a].mesh)]->GetBounds().Min().y;
        const float other = _parts[b].position.y + _meshes[size_t(_parts[b].mesh)]->GetBounds().Min().y;
        return low < other - 1e-4f;
    });
    return order;
}

std::vector<float> ModelMaker::LandingTimes() const {
    std::vector<float> times(_parts.size());
    const auto order = BuildOrder();
    // The first part to be built lands at 0.25 s, the second at 0.43 s, the third at 0.61 s.
    // Indexing by `order[step]` puts the times back into the order added.
    for (size_t step = 0; step < order.size(); ++step) times[order[step]] = float(step) * PART_INTERVAL + DROP_SECONDS;
    return times;
}

float ModelMaker::ClipLength() const {
    // Half a second of rest follows the last landing, so three parts give 0.36 + 0.25 + 0.5 = 1.11
    // s.
    return _parts.empty() ? 0 : float(_parts.size() - 1) * PART_INTERVAL + DROP_SECONDS + 0.5f;
}

GltfModel ModelMaker::Make(bool clip) const {
    GltfModel model;
    model.meshes = _meshes;
    model.meshColors = _colors;
    GltfNode root{.name = _name};
    // The root is node 0, so part i is node i + 1. Clip tracks use child positions instead, hence
    // {0, i} below.
    for (size_t i = 0; i < _parts.size(); ++i) root.children.push_back(int(i + 1));
    model.nodes.push_back(root);
    for (const Part& part : _parts) {
        model.nodes.push_back(
            {.name = part.name, .position = part.position, .rotation = part.rotation, .mesh = part.mesh});
    }
    model.roots = {0};
    if (!clip) return model;

    auto build = std::make_shared<AnimationClip>();
    build->name = "build";
    build->length = ClipLength();
    const auto landing = LandingTimes();
    for (size_t i = 0; i < _parts.size(); ++i) {
        const float start = landing[i] - DROP_SECONDS;
        const Vec3 place = _parts[i].position;
        // Hidden until its turn, then it drops into place.
        TransformTrack scale{.node = {0, int(i)}, .property = TransformTrack::Property::Scale, .stepped = true};
        scale.times = {0, start};
        scale.values = {Vec4(0), Vec4(1, 1, 1, 0)};
        // The first part starts at 0, where a second key would repeat the time 0. Key times must
        // rise, so the duplicate goes, here and for the drop.
        if (start <= 0) scale.times = {0}, scale.values = {Vec4(1, 1, 1, 0)};
        TransformTrack drop{.node = {0, int(i)}, .property = TransformTrack::Property::Position};
        // Two equal keys hold the part above its place until `start`; otherwise it would sink
        // slowly from time 0.
        drop.times = {0, start, landing[i]};
        drop.values = {Vec4(place + Vec3(0, DROP_HEIGHT, 0), 0), Vec4(place + Vec3(0, DROP_HEIGHT, 0), 0),
                       Vec4(place, 0)};
        if (start <= 0) drop.times = {0, landing[i]}, drop.values = {drop.values[1], drop.values[2]};
        build->tracks.push_back(std::move(scale));
        build->tracks.push_back(std::move(drop));
    }
    model.clips.push_back(build);
    model.clipExtras.push_back(Json::Object());
    return model;
}

}  // namespace KIVO::Content
