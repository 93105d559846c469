/*
 * Reads packaged model geometry and decoration pictures into engine objects. The geometry reader
 * copies vertex data out of the glTF buffers with the two helpers, merges the primitives of the
 * first mesh into one, and changes from glTF's frame to the engine's on the way.
 * `UsePackagedGeometryFiles` ties both readers to their file extensions, after which resource
 * loads reach them.
 */
#include "model_format/geometry_files.h"

#include <tiny_gltf.h>

#include "base/errors.h"
#include "base/files.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/templates.h"

namespace KIVO::PIXOM {
namespace {

/// The elements of an accessor as floats, `components` of them each; empty when it is not of that shape.
std::vector<float> FloatsOf(const tinygltf::Model& model, int accessorIndex, int components) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return {};
    const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(accessor.type) != components || accessor.bufferView < 0) {
        return {};
    }
    const tinygltf::BufferView& view = model.bufferViews.at(accessor.bufferView);
    const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
    // A stride of 0 means tightly packed elements: 12 bytes apart for three floats.
    const size_t stride = view.byteStride ? view.byteStride : components * sizeof(float);
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a full stride: three elements of 12 bytes at
    // stride 16 take 2 * 16 + 12 = 44. The test for a count above 0 keeps `count - 1` from
    // wrapping round.
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + components * sizeof(float) > buffer.data.size()) {
        throw FormatException("An accessor runs past its buffer");
    }
    std::vector<float> values(accessor.count * components);
    for (size_t i = 0; i < accessor.count; ++i) {
        std::memcpy(&values[i * components], buffer.data.data() + start + i * stride, components * sizeof(float));
    }
    return values;
}

std::vector<uint32_t> IndicesOf(const tinygltf::Model& model, int accessorIndex, size_t vertexCount) {
    std::vector<uint32_t> indices;
    // A primitive without indices uses its vertices in order, so the list becomes 0, 1, 2 and so
    // on.
    if (accessorIndex < 0) {
        for (uint32_t i = 0; i < vertexCount; ++i) indices.push_back(i);
        return indices;
    }
    const tinygltf::Accessor& accessor = model.accessors.at(accessorIndex);
    const tinygltf::BufferView& view = model.bufferViews.at(accessor.bufferView);
    const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
    const size_t size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const size_t start = view.byteOffset + accessor.byteOffset;
    if (start + size * accessor.count > buffer.data.size()) throw FormatException("Indices run past their buffer");
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = buffer.data.data() + start + i * size;
        uint32_t index = 0;
        if (size == 1) index = *at;
        // glTF stores numbers with the low byte first.
        if (size == 2) index = static_cast<uint32_t>(at[0] | at[1] << 8);
        if (size == 4) std::memcpy(&index, at, 4);
        indices.push_back(index);
    }
    return indices;
}

}  // namespace

std::shared_ptr<Template> ReadGeometryFile(const std::filesystem::path& file) {
    tinygltf::TinyGLTF reader;
    tinygltf::Model model;
    std::string error, warning;
    const std::string bytes = ReadFile(file);
    // The second condition matters as much as the first: `front()` below needs a mesh. A file that
    // parses but has none may leave `error` empty.
    if (!reader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size())) ||
        model.meshes.empty()) {
        throw FormatException("Not a glTF model with a mesh: " + error);
    }
    MeshData data;
    for (const tinygltf::Primitive& primitive : model.meshes.front().primitives) {
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) continue;
        const std::vector<float> positions = FloatsOf(model, position->second, 3);
        const auto normal = primitive.attributes.find("NORMAL");
        std::vector<float> normals =
            normal == primitive.attributes.end() ? std::vector<float>{} : FloatsOf(model, normal->second, 3);
        // Indices in the file count from the start of their own primitive, so `first` shifts them
        // into the merged mesh. After a primitive of 24 vertices, index 5 of the next becomes 29.
        const size_t first = data.positions.size(), count = positions.size() / 3;
        // Missing or mismatched normals become zeros, which keeps the normals parallel to the
        // positions across primitives.
        if (normals.size() != positions.size()) normals.assign(positions.size(), 0);
        for (size_t i = 0; i < count; ++i) {
            // glTF is right-handed: mirrored in x it is the engine's frame.
            data.positions.emplace_back(-positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
            data.normals.emplace_back(-normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
        }
        const std::vector<uint32_t> indices = IndicesOf(model, primitive.indices, count);
        // Leftover indices that make no full triangle are dropped: seven give two triangles.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // Checked against this primitive's own count and before the shift, as a larger index
            // could otherwise land on another primitive's vertices unnoticed.
            if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) {
                throw FormatException("An index runs past the vertices");
            }
            // The mirror turns the winding round.
            for (const size_t corner : {i, i + 2, i + 1})
                data.indices.push_back(static_cast<uint32_t>(first + indices[corner]));
        }
    }
    // When no primitive brought usable normals, the mesh is given none at all instead of a list of
    // zeros.
    if (std::ranges::all_of(data.normals, [](Vec3 n) { return n == Vec3(0); })) data.normals.clear();
    auto mesh = Mesh::Create(std::move(data));
    mesh->name = file.stem().string();
    auto material = Material::Glossy();
    // The template keeps the lambda after this function returns, so the mesh and material are
    // captured by value.
    return std::make_shared<Template>(file.stem().string(),
                                      [mesh, material](SceneObject& root) { AddMesh(root, mesh, material); });
}

std::shared_ptr<Texture> ReadDecorationFile(const std::filesystem::path& file) {
    auto texture = Texture::Decode(ReadFile(file));
    // The name matters beyond display: `ItemPart::GetDecorationsString` writes it as the
    // decoration id, so "55.png" yields "55".
    if (texture) texture->name = file.stem().string();
    return texture;
}

// The asset system calls this before each direct load, so no separate setup step is needed.
void UsePackagedGeometryFiles() {
    Resources().SetLoader<Template>(".glb", ReadGeometryFile);
    Resources().SetLoader<Texture>(".png", ReadDecorationFile);
}

}  // namespace KIVO::PIXOM
