#include "engine/assets/gltf_model.h"

#include <cstring>
#include <limits>

#include <tiny_gltf.h>

namespace KIVO {
namespace {

using GltfSpace::Mirror;

/// glTF's colour factors are linear, ours sRGB.
float ToSrgb(double linear) {
    return float(LinearToSrgb(linear));
}

[[noreturn]] void Fail(const std::string& what) {
    throw FormatException(what);
}

/// Deeper JSON would take the reader's recursion past the stack, and deeper nodes the building of a template.
constexpr int MAX_JSON_DEPTH = 64;
constexpr size_t MAX_NODE_DEPTH = 200;

/// The bytes of each element of an accessor, checked against the buffer.
class AccessorReader {
public:
    AccessorReader(const tinygltf::Model& model, int index, int type, std::initializer_list<int> componentTypes) {
        if (index < 0 || size_t(index) >= model.accessors.size())
            Fail("accessor " + std::to_string(index) + " is out of range");
        const tinygltf::Accessor& accessor = model.accessors[size_t(index)];
        if (accessor.sparse.isSparse) Fail("sparse accessors are not read");
        if (accessor.type != type) Fail("accessor " + std::to_string(index) + " has the wrong type");
        if (std::ranges::find(componentTypes, accessor.componentType) == componentTypes.end()) {
            Fail("accessor " + std::to_string(index) + " has the wrong component type");
        }
        const int view = accessor.bufferView;
        if (view < 0 || size_t(view) >= model.bufferViews.size()) Fail("buffer view out of range");
        const tinygltf::BufferView& bufferView = model.bufferViews[size_t(view)];
        if (bufferView.buffer < 0 || size_t(bufferView.buffer) >= model.buffers.size()) Fail("buffer out of range");
        const std::vector<unsigned char>& data = model.buffers[size_t(bufferView.buffer)].data;

        _componentType = accessor.componentType;
        _elementSize = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(_componentType))) *
                       size_t(tinygltf::GetNumComponentsInType(uint32_t(type)));
        _stride = bufferView.byteStride ? bufferView.byteStride : _elementSize;
        _count = accessor.count;
        if (bufferView.byteOffset > data.size() || bufferView.byteLength > data.size() - bufferView.byteOffset) {
            Fail("buffer view " + std::to_string(view) + " runs past its buffer");
        }
        if (_stride < _elementSize)
            Fail("buffer view " + std::to_string(view) + " has a stride shorter than its elements");
        const size_t needed = _count == 0 ? 0 : accessor.byteOffset + _stride * (_count - 1) + _elementSize;
        if (accessor.byteOffset > bufferView.byteLength || needed > bufferView.byteLength) {
            Fail("accessor " + std::to_string(index) + " runs past its buffer view");
        }
        _start = data.data() + bufferView.byteOffset + accessor.byteOffset;
    }

    size_t Count() const { return _count; }

    template <class T>
    T Element(size_t i) const {
        T value;
        std::memcpy(&value, _start + i * _stride, sizeof(T));
        return value;
    }
    uint32_t Index(size_t i) const {
        switch (_componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Element<uint8_t>(i);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Element<uint16_t>(i);
            default: return Element<uint32_t>(i);
        }
    }

private:
    const unsigned char* _start = nullptr;
    size_t _count = 0, _stride = 0, _elementSize = 0;
    int _componentType = 0;
};

constexpr auto FLOAT = TINYGLTF_COMPONENT_TYPE_FLOAT;

std::shared_ptr<Mesh> ReadMesh(const tinygltf::Model& model, const tinygltf::Mesh& source) {
    MeshData data;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
            Fail("mesh " + source.name + " is not made of triangles");
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) Fail("mesh " + source.name + " has no positions");
        const AccessorReader positions(model, position->second, TINYGLTF_TYPE_VEC3, {FLOAT});
        const auto base = uint32_t(data.positions.size());
        for (size_t i = 0; i < positions.Count(); ++i) data.positions.push_back(Mirror(positions.Element<Vec3>(i)));

        if (const auto normal = primitive.attributes.find("NORMAL"); normal != primitive.attributes.end()) {
            const AccessorReader normals(model, normal->second, TINYGLTF_TYPE_VEC3, {FLOAT});
            if (normals.Count() != positions.Count())
                Fail("mesh " + source.name + " has a normal count unlike its positions");
            for (size_t i = 0; i < normals.Count(); ++i) data.normals.push_back(Mirror(normals.Element<Vec3>(i)));
        }
        if (const auto uv = primitive.attributes.find("TEXCOORD_0"); uv != primitive.attributes.end()) {
            const AccessorReader uvs(model, uv->second, TINYGLTF_TYPE_VEC2, {FLOAT});
            if (uvs.Count() != positions.Count()) Fail("mesh " + source.name + " has a UV count unlike its positions");
            for (size_t i = 0; i < uvs.Count(); ++i) {
                const Vec2 v = uvs.Element<Vec2>(i);
                data.uvs.push_back({v.x, 1 - v.y});  // glTF counts v from the top
            }
        }

        std::vector<uint32_t> indices;
        if (primitive.indices >= 0) {
            const AccessorReader reader(model, primitive.indices, TINYGLTF_TYPE_SCALAR,
                                        {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                         TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
            for (size_t i = 0; i < reader.Count(); ++i) indices.push_back(reader.Index(i));
        } else {
            for (uint32_t i = 0; i < positions.Count(); ++i) indices.push_back(i);
        }
        if (indices.size() % 3 != 0) Fail("mesh " + source.name + " has a partial triangle");
        for (size_t i = 0; i < indices.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                if (indices[i + k] >= positions.Count()) Fail("mesh " + source.name + " has an index out of range");
            }
            data.indices.insert(data.indices.end(), {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
        }
    }
    // A file where only some primitives have normals or UVs loses them all, rather than mismatching.
    if (data.normals.size() != data.positions.size()) data.normals.clear();
    if (data.uvs.size() != data.positions.size()) data.uvs.clear();
    auto mesh = Mesh::Create(std::move(data));
    mesh->name = source.name;
    return mesh;
}

Json Extras(const std::string& original) {
    if (original.empty()) return Json::Object();
    Json extras = Json::TryParse(original);
    if (!extras.IsObject()) Fail("extras must be an object");
    return extras;
}

/// The child-index path from the template root to each node, which also proves the nodes form a forest.
std::vector<std::vector<int>> NodePaths(const GltfModel& result) {
    std::vector<std::vector<int>> paths(result.nodes.size());
    std::vector<bool> seen(result.nodes.size());
    std::vector<int> pending;
    for (size_t i = 0; i < result.roots.size(); ++i) {
        const int root = result.roots[i];
        if (seen[size_t(root)]) Fail("node " + std::to_string(root) + " is reached twice");
        seen[size_t(root)] = true;
        paths[size_t(root)] = {int(i)};
        pending.push_back(root);
    }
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

std::shared_ptr<AnimationClip> ReadClip(const tinygltf::Model& model, const tinygltf::Animation& animation,
                                        const std::vector<std::vector<int>>& paths) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = animation.name;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        if (channel.target_path == "weights") continue;  // morph targets are not shown
        if (channel.sampler < 0 || size_t(channel.sampler) >= animation.samplers.size())
            Fail("animation sampler out of range");
        if (channel.target_node < 0 || size_t(channel.target_node) >= model.nodes.size())
            Fail("animation node out of range");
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
            Fail("animation path " + channel.target_path + " is unknown");
        track.stepped = sampler.interpolation == "STEP";
        const bool cubic = sampler.interpolation == "CUBICSPLINE";

        const AccessorReader times(model, sampler.input, TINYGLTF_TYPE_SCALAR, {FLOAT});
        const AccessorReader values(model, sampler.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, {FLOAT});
        if (times.Count() == 0 || values.Count() != times.Count() * (cubic ? 3 : 1))
            Fail("animation keys do not match their times");
        for (size_t i = 0; i < times.Count(); ++i) {
            const float time = times.Element<float>(i);
            if (!std::isfinite(time) || (i > 0 && time < track.times.back())) Fail("animation times are not ascending");
            track.times.push_back(time);
            const size_t at = cubic ? 3 * i + 1 : i;  // a cubic key holds in-tangent, value, out-tangent
            if (rotation) {
                const Vec4 q = values.Element<Vec4>(at);
                const Quat mirrored = Mirror(Quat(q.w, q.x, q.y, q.z));
                track.values.emplace_back(mirrored.x, mirrored.y, mirrored.z, mirrored.w);
            } else {
                const Vec3 v = values.Element<Vec3>(at);
                track.values.emplace_back(track.property == TransformTrack::Property::Position ? Mirror(v) : v, 0);
            }
        }
        clip->length = std::max(clip->length, track.times.back());
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

// Images stay as bytes: the engine's textures decode them when they are used. Outside files are never read.
bool KeepImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}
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
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) Fail("the file is too large");
    CheckJsonDepth(bytes);
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepImage, nullptr);
    loader.SetFsCallbacks({NoFileExists, SameName, NoFileRead, NoFileWrite, nullptr});
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    tinygltf::Model model;
    std::string error, warning;
    bool loaded = false;
    try {
        loaded = loader.LoadBinaryFromMemory(
            &model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size()));
    } catch (const std::exception& parse) {
        error = parse.what();  // the JSON reader inside throws for some damaged texts
    }
    if (!loaded) Fail(error.empty() ? "not a binary glTF" : error.substr(0, error.find('\n')));
    for (const auto& buffer : model.buffers) {
        if (!buffer.uri.empty() && !buffer.uri.starts_with("data:"))
            Fail("the file refers to the outside URI " + buffer.uri);
    }
    for (const auto& image : model.images) {
        if (!image.uri.empty() && !image.uri.starts_with("data:"))
            Fail("the file refers to the outside URI " + image.uri);
    }

    GltfModel result;
    for (const tinygltf::Mesh& mesh : model.meshes) {
        result.meshes.push_back(ReadMesh(model, mesh));
        std::optional<Color> color;
        if (!mesh.primitives.empty()) {
            const int material = mesh.primitives.front().material;
            if (material >= 0 && size_t(material) < model.materials.size()) {
                const auto& factor = model.materials[size_t(material)].pbrMetallicRoughness.baseColorFactor;
                if (factor.size() == 4)
                    color = Color{ToSrgb(factor[0]), ToSrgb(factor[1]), ToSrgb(factor[2]), float(factor[3])};
            }
        }
        result.meshColors.push_back(color);
    }
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const tinygltf::Node& source = model.nodes[i];
        GltfNode node;
        node.name = source.name;
        if (source.mesh >= int(model.meshes.size())) Fail("node " + std::to_string(i) + " has a mesh out of range");
        node.mesh = source.mesh;
        if (source.matrix.size() == 16) Fail("node " + std::to_string(i) + " has a matrix in place of its parts");
        if (source.translation.size() == 3)
            node.position = Mirror(Vec3(source.translation[0], source.translation[1], source.translation[2]));
        if (source.rotation.size() == 4) {
            node.rotation = Mirror(Quat(float(source.rotation[3]), float(source.rotation[0]), float(source.rotation[1]),
                                        float(source.rotation[2])));
        }
        if (source.scale.size() == 3) node.scale = Vec3(source.scale[0], source.scale[1], source.scale[2]);
        node.extras = Extras(source.extras_json_string);
        for (int child : source.children) {
            if (child < 0 || size_t(child) >= model.nodes.size())
                Fail("node " + std::to_string(i) + " has a child out of range");
            node.children.push_back(child);
        }
        result.nodes.push_back(std::move(node));
    }

    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (size_t(scene) < model.scenes.size()) {
        for (int root : model.scenes[size_t(scene)].nodes) {
            if (root < 0 || size_t(root) >= model.nodes.size()) Fail("scene root out of range");
            result.roots.push_back(root);
        }
    }
    const auto paths = NodePaths(result);
    for (const tinygltf::Animation& animation : model.animations) {
        result.clips.push_back(ReadClip(model, animation, paths));
        result.clipExtras.push_back(Extras(animation.extras_json_string));
    }
    return result;
}

}  // namespace KIVO
