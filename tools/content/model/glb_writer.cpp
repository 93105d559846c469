/*
 * Turns an engine model into the bytes of a binary glTF. WriteGlb fills one tinygltf model in the
 * order meshes, nodes, clips and scene, and AddMesh, AddTexture and AddClip append their raw data
 * to a single shared buffer through BufferBuilder. Meshes and nodes keep their indices from the
 * source model, so references between them are copied unchanged. Positions, normals and rotations
 * pass through Mirror on the way out, and triangle winding is turned to match.
 */
#include "content/model/glb_writer.h"

#include <limits>
#include <sstream>

#include <tiny_gltf.h>

namespace KIVO::Content {
namespace {

using GltfSpace::Mirror;

// Copies extras recursively into the writer's own value type. Whole numbers are tested before
// other numbers so that they stay integers in the output. Whatever matches no branch, such as
// null, becomes an empty value.
tinygltf::Value ToValue(const Json& json) {
    if (json.IsObject()) {
        tinygltf::Value::Object object;
        for (const auto& [key, value] : json.Members()) object[key] = ToValue(value);
        return tinygltf::Value(std::move(object));
    }
    if (json.IsArray()) {
        tinygltf::Value::Array array;
        for (const Json& item : json.Items()) array.push_back(ToValue(item));
        return tinygltf::Value(std::move(array));
    }
    if (json.IsBool()) return tinygltf::Value(json.AsBool());
    if (json.IsInteger()) {
        // The writer's numbers are 32 bits wide; a wider one would come back as another number.
        const int64_t value = json.AsInt64();
        // For example 3000000000 is above 2147483647, so it throws instead of wrapping to a
        // negative number.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            throw FormatException("the extras hold the whole number " + std::to_string(value) +
                                  ", which is longer than 32 bits");
        return tinygltf::Value(int(value));
    }
    if (json.IsNumber()) return tinygltf::Value(json.AsDouble());
    if (json.IsString()) return tinygltf::Value(json.AsString());
    return {};
}

// Appends data to the model's first buffer and records where it went. The constructor creates that
// buffer, and all views name buffer 0, so one builder serves one model. It holds a reference, so
// the model must outlive it.
class BufferBuilder {
public:
    explicit BufferBuilder(tinygltf::Model& model) : _model(model) { _model.buffers.emplace_back(); }

    template <class T>
    int Add(const std::vector<T>& items, int type, int componentType, int target, bool bounds = false) {
        // Views start on a multiple of 4, as glTF wants for 4-byte components. After a 5-byte
        // picture, three zero bytes are added and the next view starts at 8. The offset has to be
        // read after this padding.
        auto& data = _model.buffers.front().data;
        while (data.size() % 4 != 0) data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = items.size() * sizeof(T);
        // Callers pass 0 for animation data, which is neither a vertex nor an index buffer.
        view.target = target;
        // The items are copied as they lie in memory, so T must be tightly packed and match `type`
        // and `componentType`: a Vec3 is three floats, 12 bytes.
        const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        _model.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = int(_model.bufferViews.size() - 1);
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = items.size();
        // glTF requires minimum and maximum for vertex positions and for animation times, so those
        // callers ask for bounds. An empty list has none, and other item types are left without
        // them.
        if (bounds && !items.empty()) {
            if constexpr (std::is_same_v<T, Vec3>) {
                Vec3 min = items.front(), max = items.front();
                for (const Vec3& v : items) min = glm::min(min, v), max = glm::max(max, v);
                accessor.minValues = {min.x, min.y, min.z};
                accessor.maxValues = {max.x, max.y, max.z};
            } else if constexpr (std::is_same_v<T, float>) {
                accessor.minValues = {*std::ranges::min_element(items)};
                accessor.maxValues = {*std::ranges::max_element(items)};
            }
        }
        _model.accessors.push_back(accessor);
        return int(_model.accessors.size() - 1);
    }

    /// Bytes that no accessor reads, such as a picture.
    int AddBytes(std::string_view bytes) {
        // The result is a view index, not an accessor index as from Add; the two count separately.
        auto& data = _model.buffers.front().data;
        while (data.size() % 4 != 0) data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = bytes.size();
        data.insert(data.end(), bytes.begin(), bytes.end());
        _model.bufferViews.push_back(view);
        return int(_model.bufferViews.size() - 1);
    }

private:
    tinygltf::Model& _model;
};

/// A PNG with only the chunks that make its pixels: header, palette, transparency and image data. Notes of colour
/// space, gamma, pixel shape, frames and text go, since the app draws every picture as plain sRGB and glTF asks the
/// same of its pictures. A PNG whose chunks do not add up to an end is kept as it is.
std::string PixelsOnly(const std::string& png) {
    constexpr size_t SIGNATURE = 8;
    std::string kept = png.substr(0, SIGNATURE);
    for (size_t at = SIGNATURE; at < png.size();) {
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes
        // is the smallest possible.
        if (png.size() - at < 12) return png;
        const auto byte = [&](size_t i) { return uint32_t(uint8_t(png[at + i])); };
        const size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        // The 12 bytes are subtracted from what is left, which the check above keeps from going
        // below zero. A chunk that claims more data than remains makes the function return the
        // input untouched.
        if (length > png.size() - at - 12) return png;
        const std::string_view type(png.data() + at + 4, 4);
        // Chunks are copied whole with their checksums, which stay valid because type and data do
        // not change.
        if (type == "IHDR" || type == "PLTE" || type == "tRNS" || type == "IDAT" || type == "IEND")
            kept.append(png, at, length + 12);
        if (type == "IEND") return kept;  // what follows the end is no part of the picture
        at += length + 12;
    }
    return png;
}

/// The picture in the buffer: a JPEG as the source gave it, a PNG without what glTF does not read.
int AddTexture(tinygltf::Model& out, BufferBuilder& buffer, const GltfPicture& picture) {
    // Appends one image, one sampler and one texture per call and returns the texture's index,
    // which the material refers to. A picture without an engine texture gets an empty name and
    // repeats.
    tinygltf::Image image;
    image.name = picture.texture ? picture.texture->name : "";
    image.mimeType = picture.mimeType;
    image.bufferView = buffer.AddBytes(picture.mimeType == "image/png" ? PixelsOnly(picture.bytes) : picture.bytes);
    out.images.push_back(image);
    tinygltf::Sampler sampler;
    const bool repeat = !picture.texture || picture.texture->Options().repeat;
    sampler.wrapS = sampler.wrapT = repeat ? TINYGLTF_TEXTURE_WRAP_REPEAT : TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    out.samplers.push_back(sampler);
    tinygltf::Texture texture;
    texture.source = int(out.images.size() - 1);
    texture.sampler = int(out.samplers.size() - 1);
    out.textures.push_back(texture);
    return int(out.textures.size() - 1);
}

// Writes one engine mesh as a glTF mesh with a single triangle primitive. It appends exactly one
// entry to `out.meshes`, even for a mesh without normals, texture coordinates or material, because
// nodes refer to meshes by index.
void AddMesh(tinygltf::Model& out, BufferBuilder& buffer, const Mesh& mesh, const std::optional<Color>& color,
             const GltfPicture* picture) {
    const MeshData& data = mesh.Data();
    // Mirrored copies are built first, since the engine's mesh is read and not changed.
    std::vector<Vec3> positions, normals;
    for (const Vec3& p : data.positions) positions.push_back(Mirror(p));
    for (const Vec3& n : data.normals) normals.push_back(Mirror(n));
    // Normals that the mesh worked out itself are zero where only degenerate triangles meet; glTF refuses those, and
    // a reader works them out again from the same triangles.
    if (std::ranges::any_of(normals, [](Vec3 n) { return !(glm::length(n) > 0.5f); })) normals.clear();
    std::vector<Vec2> uvs;
    // The vertical texture coordinate is flipped, so 0.25 becomes 0.75.
    for (const Vec2& uv : data.uvs) uvs.emplace_back(uv.x, 1 - uv.y);
    std::vector<uint32_t> indices;
    // Mirroring reverses the winding, so the last two corners swap: triangle 0, 1, 2 is written as
    // 0, 2, 1. Without this, front faces would become back faces. Leftover indices that do not
    // fill a triangle are dropped.
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        indices.insert(indices.end(), {data.indices[i], data.indices[i + 2], data.indices[i + 1]});
    }

    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] =
        buffer.Add(positions, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER, true);
    if (!normals.empty()) {
        primitive.attributes["NORMAL"] =
            buffer.Add(normals, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    if (!uvs.empty()) {
        primitive.attributes["TEXCOORD_0"] =
            buffer.Add(uvs, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    primitive.indices = buffer.Add(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                   TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    // With neither colour nor picture the primitive names no material, and the reader's default
    // applies.
    if (color || picture) {
        tinygltf::Material material;
        material.name = mesh.name;
        // glTF multiplies the picture by the base colour, so white leaves the picture as it is.
        // The factor is linear, hence the conversion of red, green and blue; alpha is linear
        // already.
        const Color base = color.value_or(Color::White());
        material.pbrMetallicRoughness.baseColorFactor = {SrgbToLinear(base.r), SrgbToLinear(base.g),
                                                         SrgbToLinear(base.b), base.a};
        material.pbrMetallicRoughness.metallicFactor = 0;
        material.pbrMetallicRoughness.roughnessFactor = 0.3;
        if (picture) {
            material.pbrMetallicRoughness.baseColorTexture.index = AddTexture(out, buffer, *picture);
            material.pbrMetallicRoughness.baseColorTexture.texCoord = 0;
        }
        // The default alpha mode is opaque, which ignores alpha, so a see-through colour needs
        // this.
        if (base.a < 1) material.alphaMode = "BLEND";
        out.materials.push_back(material);
        primitive.material = int(out.materials.size() - 1);
    }
    tinygltf::Mesh written;
    written.name = mesh.name;
    written.primitives.push_back(primitive);
    out.meshes.push_back(written);
}

/// The node that a child-index path from the template root leads to.
int NodeAt(const GltfModel& model, const std::vector<int>& path) {
    // The first entry picks one of the roots and the later ones pick a child by position, so {0,
    // 3} is the fourth child of the first root. A negative first entry turns into a huge size_t
    // and is refused here too; a bad child position makes at() throw.
    if (path.empty() || size_t(path[0]) >= model.roots.size()) throw std::invalid_argument("a clip track has no node");
    int node = model.roots[size_t(path[0])];
    for (size_t i = 1; i < path.size(); ++i) node = model.nodes[size_t(node)].children.at(size_t(path[i]));
    return node;
}

// Writes one animation, with a sampler and a channel for each track. Samplers are numbered within
// their own animation, so the count starts again at 0 for the next clip.
void AddClip(tinygltf::Model& out, BufferBuilder& buffer, const GltfModel& model, const AnimationClip& clip,
             const Json& extras) {
    if (clip.tracks.empty()) throw FormatException("its clip " + clip.name + " moves nothing");
    tinygltf::Animation animation;
    animation.name = clip.name;
    for (const TransformTrack& track : clip.tracks) {
        tinygltf::AnimationSampler sampler;
        sampler.interpolation = track.stepped ? "STEP" : "LINEAR";
        // A track's times and values must be equally many, one value per key, since they are
        // written as separate accessors.
        sampler.input = buffer.Add(track.times, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_FLOAT, 0, true);
        tinygltf::AnimationChannel channel;
        channel.target_node = NodeAt(model, track.node);
        if (track.property == TransformTrack::Property::Rotation) {
            std::vector<Vec4> values;
            for (const Vec4& v : track.values) {
                // Tracks keep a rotation as x, y, z, w, but Quat's constructor takes w first. glTF
                // wants x, y, z, w again, so the order changes twice.
                const Quat q = Mirror(Quat(v.w, v.x, v.y, v.z));
                values.emplace_back(q.x, q.y, q.z, q.w);
            }
            sampler.output = buffer.Add(values, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
            channel.target_path = "rotation";
        } else {
            const bool position = track.property == TransformTrack::Property::Position;
            std::vector<Vec3> values;
            // Scale has no direction, so mirroring leaves it alone; the fourth component is not
            // used for either property.
            for (const Vec4& v : track.values) values.push_back(position ? Mirror(Vec3(v)) : Vec3(v));
            sampler.output = buffer.Add(values, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
            channel.target_path = position ? "translation" : "scale";
        }
        animation.samplers.push_back(sampler);
        channel.sampler = int(animation.samplers.size() - 1);
        animation.channels.push_back(channel);
    }
    if (extras.IsObject() && !extras.Members().empty()) animation.extras = ToValue(extras);
    out.animations.push_back(animation);
}

}  // namespace

std::string WriteGlb(const GltfModel& model) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = "kivo-content";
    BufferBuilder buffer(out);
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        // Colours and pictures are matched to meshes by index, and either list may be shorter than
        // the meshes. A mesh past its end has no colour or no picture.
        AddMesh(out, buffer, *model.meshes[i], i < model.meshColors.size() ? model.meshColors[i] : std::nullopt,
                i < model.meshPictures.size() ? model.meshPictures[i].get() : nullptr);
    }
    for (const GltfNode& node : model.nodes) {
        tinygltf::Node written;
        written.name = node.name;
        written.mesh = node.mesh;
        written.children = node.children;
        // Position, rotation and scale are written when they differ from glTF's defaults, which a
        // reader fills in for itself.
        if (node.position != Vec3(0)) {
            const Vec3 p = Mirror(node.position);
            written.translation = {p.x, p.y, p.z};
        }
        if (node.rotation != Quat(1, 0, 0, 0)) {
            const Quat q = Mirror(node.rotation);
            written.rotation = {q.x, q.y, q.z, q.w};
        }
        if (node.scale != Vec3(1)) written.scale = {node.scale.x, node.scale.y, node.scale.z};
        if (node.extras.IsObject() && !node.extras.Members().empty()) written.extras = ToValue(node.extras);
        // A node of nothing but defaults would be written as null, which no reader takes.
        if (written.name.empty() && written.mesh < 0 && written.children.empty() && written.translation.empty() &&
            written.rotation.empty() && written.scale.empty() && !written.extras.IsObject())
            written.translation = {0, 0, 0};
        out.nodes.push_back(written);
    }
    // Clips come after the meshes and nodes, but their tracks are resolved against the source
    // model. That works because nodes were written one for one in the same order.
    for (size_t i = 0; i < model.clips.size(); ++i) {
        AddClip(out, buffer, model, *model.clips[i], i < model.clipExtras.size() ? model.clipExtras[i] : Json());
    }
    if (!model.roots.empty()) {  // a file of meshes alone has no scene
        tinygltf::Scene scene;
        scene.nodes = model.roots;
        out.scenes.push_back(scene);
        out.defaultScene = 0;
    }
    // Rounds the buffer up to a multiple of 4, the alignment of a binary chunk: 10 bytes become
    // 12, the new ones zero.
    out.buffers.front().data.resize((out.buffers.front().data.size() + 3) / 4 * 4);
    if (out.buffers.front().data.empty()) out.buffers.clear();  // a file of nodes alone has no binary chunk

    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // The last two arguments switch pretty printing off and binary output on.
    if (!writer.WriteGltfSceneToStream(&out, stream, false, true))
        throw std::runtime_error("the model could not be written");
    return stream.str();
}

}  // namespace KIVO::Content
