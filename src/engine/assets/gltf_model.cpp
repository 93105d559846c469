/*
 * Turns the bytes of a binary glTF into meshes, nodes and clips in the engine's left-handed space,
 * and throws at the first fault. ReadBinary drives it: the JSON's nesting is bounded before the
 * parser sees it, then version, extensions and URIs are checked, and meshes, nodes, roots and
 * clips are built in that order. The order matters, because nodes look up their meshes in what
 * ReadMeshes filled, and clips address nodes by paths derived from the finished roots and
 * children. A node keeps the number it has in the file, since extra nodes are only appended.
 */
#include "engine/assets/gltf_model.h"

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_access.hpp>

#include "engine/assets/gltf_reading.h"

namespace KIVO {
namespace {

using GltfReading::AccessorReader;
using GltfReading::Fail;
using GltfReading::Named;
using GltfSpace::Mirror;

/// Deeper JSON would take the reader's recursion past the stack, and deeper nodes the building of a template.
constexpr int MAX_JSON_DEPTH = 64;
// Compared with the length of a path, which is 1 for a root, so a node can lie at most 199 steps
// below its root.
constexpr size_t MAX_NODE_DEPTH = 200;

// Takes the JSON text that the parser stored. No text gives an empty object, so a node or clip
// without extras still has a record that can be asked for keys; an array, number or string refuses
// the whole file.
Json Extras(const std::string& original) {
    if (original.empty()) return Json::Object();
    Json extras = Json::TryParse(original);
    if (!extras.IsObject()) Fail("extras must be an object");
    return extras;
}

/// The child-index path from the template root to each node, which also proves the nodes form a forest.
std::vector<std::vector<int>> NodePaths(const GltfModel& result) {
    // Nodes that no root leads to keep an empty path, which ReadClip takes as the sign to skip
    // their channels.
    std::vector<std::vector<int>> paths(result.nodes.size());
    std::vector<bool> seen(result.nodes.size());
    std::vector<int> pending;
    for (size_t i = 0; i < result.roots.size(); ++i) {
        const int root = result.roots[i];
        if (seen[size_t(root)]) Fail("node " + std::to_string(root) + " is reached twice");
        seen[size_t(root)] = true;
        // A path starts with the position in the root list, not with the node's number: with roots
        // {4, 7}, node 7 has the path {1} and its third child {1, 2}.
        paths[size_t(root)] = {int(i)};
        pending.push_back(root);
    }
    // The indices are used unchecked here: CheckNodeTree has proved the children in range and
    // ReadBinary the roots. The loop ends even on a ring, because a node is pushed only when first
    // seen.
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        const auto& children = result.nodes[size_t(node)].children;
        for (size_t i = 0; i < children.size(); ++i) {
            const int child = children[i];
            // A second parent, or a cycle back to an ancestor, is reached twice.
            if (seen[size_t(child)]) Fail("node " + std::to_string(child) + " is its own ancestor or has two parents");
            seen[size_t(child)] = true;
            paths[size_t(child)] = paths[size_t(node)];
            paths[size_t(child)].push_back(int(i));
            if (paths[size_t(child)].size() > MAX_NODE_DEPTH) Fail("its nodes are nested too deeply");
            pending.push_back(child);
        }
    }
    return paths;
}

/// A rotation from the file, which glTF keeps to unit length; within rounding it is made exactly one.
Quat UnitRotation(double x, double y, double z, double w, const std::string& what) {
    // NaN needs the explicit test for finiteness, as every comparison with it is false and it
    // would slip past the tolerance.
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (!std::isfinite(length) || std::abs(length - 1) > 0.001)
        Fail(what + " has a rotation that is not a unit quaternion");
    // The file's order is x, y, z, w, but the constructor takes w first.
    return Quat(float(w / length), float(x / length), float(y / length), float(z / length));
}

// Builds one track for each channel that moves a node of the scene. The clip may come back without
// tracks, and ReadBinary then drops it. `paths` must cover every node of the file; it may be
// longer, since the children added for further primitives come last.
std::shared_ptr<AnimationClip> ReadClip(const tinygltf::Model& model, size_t index,
                                        const std::vector<std::vector<int>>& paths, std::vector<std::string>& leftOut) {
    const tinygltf::Animation& animation = model.animations[index];
    const std::string name = Named("animation", index, animation.name);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = animation.name;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        // Morph targets are noted and skipped rather than refused, so the clip's other channels
        // still play.
        if (channel.target_path == "weights") {
            leftOut.push_back(name + " moves morph targets, which is not supported");
            continue;
        }
        if (channel.sampler < 0 || size_t(channel.sampler) >= animation.samplers.size())
            Fail(name + " has a sampler out of range");
        if (channel.target_node < 0 || size_t(channel.target_node) >= model.nodes.size())
            Fail(name + " moves a node out of range");
        if (paths[size_t(channel.target_node)].empty()) continue;  // a node outside the scene
        const tinygltf::AnimationSampler& sampler = animation.samplers[size_t(channel.sampler)];

        TransformTrack track;
        track.node = paths[size_t(channel.target_node)];
        const bool rotation = channel.target_path == "rotation";
        if (channel.target_path == "translation")
            track.property = TransformTrack::Property::Position;
        else if (rotation)
            track.property = TransformTrack::Property::Rotation;
        else if (channel.target_path == "scale")
            track.property = TransformTrack::Property::Scale;
        else
            Fail(name + " moves the unknown property " + channel.target_path);
        // Any mode but STEP leaves the track unstepped. Of a cubic key only the value is kept, and
        // its tangents are dropped.
        track.stepped = sampler.interpolation == "STEP";
        const bool cubic = sampler.interpolation == "CUBICSPLINE";

        // Only float components are allowed, because Element copies the raw bytes straight into a
        // float, Vec3 or Vec4.
        const AccessorReader times(model, sampler.input, TINYGLTF_TYPE_SCALAR, {TINYGLTF_COMPONENT_TYPE_FLOAT});
        const AccessorReader values(model, sampler.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3,
                                    {TINYGLTF_COMPONENT_TYPE_FLOAT});
        // Both tests are needed for cubic keys: 4 times want 12 values, and 13 would pass the
        // rounded division (13 / 3 = 4) but leaves a remainder of 1.
        if (values.Count() / (cubic ? 3 : 1) != times.Count() || values.Count() % (cubic ? 3 : 1) != 0)
            Fail(name + " has keys that do not match their times");
        for (size_t i = 0; i < times.Count(); ++i) {
            const float time = times.Element<float>(i);
            // Times must grow strictly. The last time is read only from the second key on, when
            // the track already holds one.
            if (!std::isfinite(time) || time < 0 || (i > 0 && !(time > track.times.back())))
                Fail(name + " has key times that are negative, repeat or go back");
            track.times.push_back(time);
            // For cubic key 2 the elements are 6, 7 and 8, and its value is element 7.
            const size_t at = cubic ? 3 * i + 1 : i;  // a cubic key holds in-tangent, value, out-tangent
            if (rotation) {
                const Vec4 q = values.Element<Vec4>(at);
                const Quat mirrored = Mirror(UnitRotation(q.x, q.y, q.z, q.w, name));
                // All tracks share one list type of four numbers: a rotation is stored as x, y, z,
                // w, while positions and scales leave the fourth at 0.
                track.values.emplace_back(mirrored.x, mirrored.y, mirrored.z, mirrored.w);
            } else {
                const Vec3 v = values.Element<Vec3>(at);
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                    Fail(name + " has a key that is not a finite number");
                // A scale is not mirrored, because stretching along an axis is the same seen from
                // either side.
                track.values.emplace_back(track.property == TransformTrack::Property::Position ? Mirror(v) : v, 0);
            }
        }
        clip->length = std::max(clip->length, track.times.back());
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

// Reads three entries without checking that they exist; the callers test for a size of 3 first.
Vec3 FiniteVector(const std::vector<double>& v, const std::string& what) {
    for (double x : v) {
        if (!std::isfinite(x)) Fail(what + " has a number that is not finite");
    }
    return {float(v[0]), float(v[1]), float(v[2])};
}

/// Splits a node's matrix into the position, rotation and scale that the engine keeps. A matrix that is not made of
/// those three alone (shear, a mirror, a projection, or a scale of zero) cannot be shown as the file means it.
void Decompose(const std::vector<double>& m, GltfNode& node, const std::string& what) {
    for (double x : m) {
        if (!std::isfinite(x)) Fail(what + " has a matrix with a number that is not finite");
    }
    // glTF stores the matrix column by column.
    const auto column = [&](int c) { return glm::dvec3(m[size_t(4 * c)], m[size_t(4 * c + 1)], m[size_t(4 * c + 2)]); };
    // In this layout entries 3, 7, 11 and 15 are the bottom row, which is 0, 0, 0, 1 for every mix
    // of move, turn and scale. The comparison is exact, with no tolerance.
    if (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) Fail(what + " has a matrix that is a projection");
    const glm::dmat3 linear(column(0), column(1), column(2));
    // Column lengths are never negative, so a mirror would be lost in the scale and must be caught
    // by the sign here. Two flipped axes pass: a scale of (-1, -1, 1) has determinant 1 and comes
    // out as a half turn about z with scale 1.
    const double determinant = glm::determinant(linear);
    if (determinant < 0) Fail(what + " has a matrix that mirrors, which is not supported");
    const glm::dvec3 scale{glm::length(column(0)), glm::length(column(1)), glm::length(column(2))};
    // Written as negated comparisons so that NaN fails too. The determinant is the stricter test
    // for even scales: 0.001 on all axes gives 1e-9 and passes, 0.00005 gives 1.25e-13 and is
    // refused.
    if (!(determinant > 1e-12) || !(scale.x > 1e-6 && scale.y > 1e-6 && scale.z > 1e-6))
        Fail(what + " has a matrix that flattens it to nothing");
    const glm::dmat3 rotation(column(0) / scale.x, column(1) / scale.y, column(2) / scale.z);
    // This product holds the dot products of the columns with each other. The division above has
    // made the diagonal 1, so what is left to find is columns that are not perpendicular: 1e-4
    // allows them to be off by about 0.006 degrees.
    const glm::dmat3 square = glm::transpose(rotation) * rotation;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (std::abs(square[i][j] - (i == j ? 1.0 : 0.0)) > 1e-4) Fail(what + " has a matrix with shear");
        }
    }
    const glm::dquat q = glm::quat_cast(rotation);
    const glm::dvec3 t = column(3);
    node.position = Mirror(Vec3(t));
    node.rotation = Mirror(UnitRotation(q.x, q.y, q.z, q.w, what));
    node.scale = Vec3(scale);
}

/// glTF allows a node to have one parent at most and no ring of nodes anywhere, also outside the scene.
void CheckNodeTree(const tinygltf::Model& model) {
    std::vector<int> parent(model.nodes.size(), -1);
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        for (int child : model.nodes[i].children) {
            if (child < 0 || size_t(child) >= model.nodes.size())
                Fail(Named("node", i, model.nodes[i].name) + " has a child out of range");
            // A child listed twice under the same node is refused here too, since its parent is
            // already set.
            if (parent[size_t(child)] >= 0)
                Fail(Named("node", size_t(child), model.nodes[size_t(child)].name) + " has two parents");
            parent[size_t(child)] = int(i);
        }
    }
    // With one parent each, a ring shows as a walk upwards that never ends; a walk that reaches a node already
    // proved to end has ended too.
    std::vector<bool> ends(model.nodes.size());
    std::vector<size_t> walk;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        walk.clear();
        // Stopping at proved nodes keeps the work small, as each node is walked only once over the
        // whole loop. In a ring of two nodes within a file of two, the third step exceeds the node
        // count and gives the ring away.
        for (int at = int(i); at >= 0 && !ends[size_t(at)]; at = parent[size_t(at)]) {
            walk.push_back(size_t(at));
            if (walk.size() > model.nodes.size()) Fail(Named("node", i, model.nodes[i].name) + " is its own ancestor");
        }
        // Marked only after the walk has ended; marking on the way would make a ring look proved
        // when the walk came round to its start.
        for (size_t node : walk) ends[node] = true;
    }
}

/// What a file that the parser refused says of itself, where that explains the refusal better than the parser.
std::string Diagnose(std::string_view bytes, const std::string& parserError) {
    if (bytes.size() >= 8 && bytes.substr(0, 4) == "glTF") {
        uint32_t version = 0;
        std::memcpy(&version, bytes.data() + 4, 4);
        if (version == 1) return "it is glTF 1.0; only glTF 2.0 is read";
    }
    // The file header takes 12 bytes and the first chunk's header 8, so that chunk's length is at
    // 12 and its text at 20.
    if (bytes.size() >= 20 && bytes.substr(0, 4) == "glTF") {
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + 12, 4);
        // The length is cut to what is there, as a truncated file may claim more: 120 bytes
        // claiming 500 of JSON give 100.
        const Json json = Json::TryParse(bytes.substr(20, std::min<size_t>(length, bytes.size() - 20)));
        const std::string version = json["asset"]["version"].OptionalString().value_or("");
        if (version.starts_with("1")) return "it is glTF 1.0; only glTF 2.0 is read";
        for (const Json& extension : json["extensionsRequired"].Items()) {
            if (extension.IsString())
                return "it uses the extension " + extension.AsString() + ", which is not supported";
        }
        // This list also names extensions that a file can do without, so only the one known to
        // hide the mesh data is blamed.
        for (const Json& extension : json["extensionsUsed"].Items()) {
            if (extension.IsString() && extension.AsString() == "KHR_draco_mesh_compression")
                return "it uses the extension KHR_draco_mesh_compression, which is not supported";
        }
    }
    // Only the first line of the parser's message is kept; without a line break, find gives npos
    // and substr returns it whole.
    return parserError.empty() ? "it is not a binary glTF" : parserError.substr(0, parserError.find('\n'));
}

// Pictures stay as the file holds them until the meshes are read; outside files are never read.
bool KeepImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
               int size, void*) {
    // The parser hands over a buffer view's bytes without checking the view against its buffer: those are read
    // later, checked. What a data: URI held it decoded itself.
    if (image->bufferView < 0 && bytes && size > 0) image->image.assign(bytes, bytes + size);
    // Reports success although nothing was decoded, since false would make the parser refuse the
    // whole file.
    return true;
}
// This and the next three callbacks stand in for the parser's file access, so that no name in a
// model reaches the disk.
bool NoFileExists(const std::string&, void*) {
    return false;
}
std::string SameName(const std::string& name, void*) {
    return name;
}
bool NoFileRead(std::vector<unsigned char>*, std::string* error, const std::string& name, void*) {
    if (error) *error = "the file refers to the outside URI " + name;
    return false;
}
bool NoFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

/// Refuses a JSON chunk nested deeper than the reader can safely follow. Brackets inside strings do not count.
void CheckJsonDepth(std::string_view bytes) {
    if (bytes.size() < 20 || bytes.substr(0, 4) != "glTF") return;  // the reader gives the fault
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    const std::string_view json = bytes.substr(20, std::min<size_t>(length, bytes.size() - 20));
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and expose its brackets to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH) Fail("its JSON is nested too deeply");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

GltfModel GltfModel::ReadBinary(std::string_view bytes) {
    // The parser takes the size as unsigned, so a larger one would be cut by the cast below and
    // only part of the file read.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) Fail("the file is too large");
    // Must come before the load, whose recursion it bounds.
    CheckJsonDepth(bytes);
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepImage, nullptr);
    loader.SetFsCallbacks({NoFileExists, SameName, NoFileRead, NoFileWrite, nullptr});
    // Without this the parser leaves the extras' text empty, and Extras would silently give every
    // node and clip an empty record.
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    tinygltf::Model model;
    std::string error, warning;
    bool loaded = false;
    try {
        loaded = loader.LoadBinaryFromMemory(
            &model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size()));
    } catch (const std::exception& parse) {
        // `loaded` is still false after a throw, so this takes the same way out as an ordinary
        // refusal.
        error = parse.what();  // the JSON reader inside throws for some damaged texts
    }
    if (!loaded) Fail(Diagnose(bytes, error));
    if (!model.asset.version.starts_with("2.")) Fail("it is glTF " + model.asset.version + "; only glTF 2.0 is read");
    for (const std::string& extension : model.extensionsRequired)
        Fail("it uses the extension " + extension + ", which is not supported");
    for (const auto& buffer : model.buffers) {
        if (!buffer.uri.empty() && !buffer.uri.starts_with("data:"))
            Fail("the file refers to the outside URI " + buffer.uri);
    }
    for (const auto& image : model.images) {
        if (!image.uri.empty() && !image.uri.starts_with("data:"))
            Fail("the file refers to the outside URI " + image.uri);
    }
    GltfModel result;
    if (!model.skins.empty()) result.leftOut.emplace_back("its skins are not supported: its meshes show as modelled");
    std::vector<std::vector<int>> parts;
    GltfReading::ReadMeshes(model, result, parts);
    // Covers the nodes outside the scene as well, which NodePaths never visits.
    CheckNodeTree(model);
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const tinygltf::Node& source = model.nodes[i];
        const std::string name = Named("node", i, source.name);
        GltfNode node;
        node.name = source.name;
        if (source.mesh < -1 || source.mesh >= int(model.meshes.size())) Fail(name + " has a mesh out of range");
        if (source.matrix.size() == 16) {
            if (!source.translation.empty() || !source.rotation.empty() || !source.scale.empty())
                Fail(name + " has both a matrix and its parts");
            Decompose(source.matrix, node, name);
        }
        // A part the file omits has an empty vector here, and the node keeps its default: no move,
        // no turn, scale 1.
        if (source.translation.size() == 3) node.position = Mirror(FiniteVector(source.translation, name));
        if (source.rotation.size() == 4) {
            const auto& r = source.rotation;
            node.rotation = Mirror(UnitRotation(r[0], r[1], r[2], r[3], name));
        }
        if (source.scale.size() == 3) node.scale = FiniteVector(source.scale, name);
        node.extras = Extras(source.extras_json_string);
        node.children = source.children;
        result.nodes.push_back(std::move(node));
    }
    // The further primitives of a node's mesh become its children, after its own, so that paths stay as they were.
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const int mesh = model.nodes[i].mesh;
        // A node whose mesh has nothing to show keeps -1 and stays as a plain node, so its
        // children and paths are unaffected.
        if (mesh < 0 || parts[size_t(mesh)].empty()) continue;
        const auto& shown = parts[size_t(mesh)];
        result.nodes[i].mesh = shown[0];
        // With 10 nodes so far, a node "car" with two children and the parts {4, 5, 6} shows mesh
        // 4 itself and gets nodes 10 "car 2" and 11 "car 3" as its third and fourth children.
        for (size_t part = 1; part < shown.size(); ++part) {
            GltfNode child;
            child.name = result.nodes[i].name + " " + std::to_string(part + 1);
            child.mesh = shown[part];
            // The size before the push is the number the new node will have. The parent is looked
            // up by index each time, since the push may move the nodes in memory.
            result.nodes[i].children.push_back(int(result.nodes.size()));
            result.nodes.push_back(std::move(child));
        }
    }

    // A file of meshes alone has no scene, and then no roots.
    if (model.defaultScene < -1 || (model.defaultScene >= 0 && size_t(model.defaultScene) >= model.scenes.size()))
        Fail("its default scene " + std::to_string(model.defaultScene) + " is out of range");
    if (!model.scenes.empty()) {
        // A file that names no default scene has -1 here and shows its first.
        for (int root : model.scenes[size_t(std::max(model.defaultScene, 0))].nodes) {
            if (root < 0 || size_t(root) >= model.nodes.size()) Fail("its scene names a node out of range");
            result.roots.push_back(root);
        }
    }
    const auto paths = NodePaths(result);
    for (size_t i = 0; i < model.animations.size(); ++i) {
        auto clip = ReadClip(model, i, paths, result.leftOut);
        const Json extras = Extras(model.animations[i].extras_json_string);
        if (clip->tracks.empty()) {
            result.leftOut.push_back(Named("animation", i, clip->name) + " moves nothing that is shown");
            continue;
        }
        result.clips.push_back(std::move(clip));
        // Pushed together with the clip, so both lists share an index even after a clip was
        // skipped.
        result.clipExtras.push_back(extras);
    }
    return result;
}

}  // namespace KIVO
