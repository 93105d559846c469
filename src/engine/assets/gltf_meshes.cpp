// The meshes of a binary glTF: accessors, primitives of each triangle mode, and their materials and pictures.
#include <cmath>

#include "engine/assets/gltf_reading.h"

namespace KIVO::GltfReading {
namespace {

using GltfSpace::Mirror;

// Short names for the lists of component types that each accessor below is allowed to have.
constexpr auto FLOAT = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr auto UNSIGNED_BYTE = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr auto UNSIGNED_SHORT = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr auto UNSIGNED_INT = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;

/// glTF's colour factors are linear, ours sRGB.
float ToSrgb(double linear) {
    return float(LinearToSrgb(linear));
}

// One NaN or infinite coordinate is enough to refuse the vector.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Words for the message about a primitive that is left out. ReadPrimitive has refused unknown
// modes before it asks, so the default is only a fallback.
const char* ModeName(int mode) {
    switch (mode) {
        case TINYGLTF_MODE_POINTS: return "points";
        case TINYGLTF_MODE_LINE: return "lines";
        case TINYGLTF_MODE_LINE_LOOP: return "a line loop";
        case TINYGLTF_MODE_LINE_STRIP: return "a line strip";
        default: return "an unknown kind of primitive";
    }
}

/// The vertices of each triangle, in glTF's winding, whatever the primitive's mode.
std::vector<uint32_t> Triangles(int mode, const std::vector<uint32_t>& order, const std::string& mesh) {
    std::vector<uint32_t> triangles;
    if (mode == TINYGLTF_MODE_TRIANGLES) {
        // Seven entries, for example, make two triangles and one vertex over.
        if (order.size() % 3 != 0) Fail(mesh + " has a partial triangle");
        return order;
    }
    if (order.size() < 3) Fail(mesh + " has a strip or fan of fewer than three vertices");
    // Each step adds one triangle, so n vertices give n - 2. The strip 0, 1, 2, 3 becomes (0, 1,
    // 2) and (2, 1, 3); the fan 0, 1, 2, 3 becomes (1, 2, 0) and (2, 3, 0). Swapping the first two
    // vertices of the odd strip triangles keeps all of them facing the same way.
    for (size_t i = 0; i + 2 < order.size(); ++i) {
        if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
            triangles.insert(triangles.end(), {order[i + 1], order[i + 2], order[0]});
        } else if (i % 2 == 0) {  // every other triangle of a strip turns the other way round
            triangles.insert(triangles.end(), {order[i], order[i + 1], order[i + 2]});
        } else {
            triangles.insert(triangles.end(), {order[i + 1], order[i], order[i + 2]});
        }
    }
    return triangles;
}

// Follows the chain from texture to image to bytes, testing each index before it is used. The
// result holds both the encoded bytes with their type and the texture decoded from them.
std::shared_ptr<const GltfPicture> ReadPicture(const tinygltf::Model& model, int textureIndex,
                                               const std::string& material) {
    if (textureIndex < 0 || size_t(textureIndex) >= model.textures.size())
        Fail(material + " names a texture out of range");
    const tinygltf::Texture& texture = model.textures[size_t(textureIndex)];
    if (texture.source < 0 || size_t(texture.source) >= model.images.size())
        Fail(Named("texture", size_t(textureIndex), texture.name) + " has no picture of PNG or JPEG");
    const tinygltf::Image& image = model.images[size_t(texture.source)];
    auto picture = std::make_shared<GltfPicture>();
    // A picture packed into the binary buffer is copied out of its view; any other is taken from
    // the bytes that the image itself holds. Both must still be encoded, as the test of the first
    // bytes below expects.
    if (image.bufferView >= 0) {
        if (size_t(image.bufferView) >= model.bufferViews.size())
            Fail(Named("picture", size_t(texture.source), image.name) + " has a buffer view out of range");
        const tinygltf::BufferView& view = model.bufferViews[size_t(image.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size())
            Fail("buffer view " + std::to_string(image.bufferView) + " has no buffer");
        const std::vector<unsigned char>& data = model.buffers[size_t(view.buffer)].data;
        // The offset is tested first, so that the subtraction cannot wrap. With 100 bytes of data,
        // an offset of 90 and a length of 20 fail, since only 10 bytes remain.
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
            Fail("buffer view " + std::to_string(image.bufferView) + " runs past its buffer");
        picture->bytes.assign(data.begin() + ptrdiff_t(view.byteOffset),
                              data.begin() + ptrdiff_t(view.byteOffset + view.byteLength));
    } else {
        picture->bytes.assign(image.image.begin(), image.image.end());
    }
    const std::string_view bytes = picture->bytes;
    // The type comes from the leading bytes and not from what the file declares, so a wrong label
    // does no harm and other formats end in the failure below.
    picture->mimeType = bytes.starts_with("\x89PNG") ? "image/png" : bytes.starts_with("\xFF\xD8") ? "image/jpeg" : "";
    const std::string name = Named("picture", size_t(texture.source), image.name);
    if (picture->mimeType.empty()) Fail(name + " is neither PNG nor JPEG");
    TextureOptions options;
    if (texture.sampler >= 0 && size_t(texture.sampler) < model.samplers.size()) {
        const tinygltf::Sampler& sampler = model.samplers[size_t(texture.sampler)];
        // One flag serves both axes: it is off only when both clamp, and mirrored repeat counts as
        // repeat.
        options.repeat = sampler.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ||
                         sampler.wrapT != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    } else {
        options.repeat = true;  // glTF's default
    }
    picture->texture = Texture::Decode(bytes, options);
    if (!picture->texture) Fail(name + " is damaged or larger than 8192 pixels a side");
    picture->texture->name = image.name;
    return picture;
}

// What a material gives to a mesh part. No colour means that the material sets none, and a null
// picture means a part without a texture.
struct Surface {
    std::optional<Color> color;
    std::shared_ptr<const GltfPicture> picture;
};

Surface ReadMaterial(const tinygltf::Model& model, int index) {
    Surface surface;
    // A negative index stands for a primitive without a material, which is valid and gives an
    // empty surface.
    if (index < 0) return surface;
    if (size_t(index) >= model.materials.size()) Fail("material " + std::to_string(index) + " is out of range");
    const tinygltf::Material& material = model.materials[size_t(index)];
    const auto& pbr = material.pbrMetallicRoughness;
    const std::vector<double>& factor = pbr.baseColorFactor;
    if (factor.size() == 4) {
        for (double channel : factor) {
            // The test for finite numbers is needed beside the range, because NaN compares false
            // with both bounds and would pass them.
            if (!std::isfinite(channel) || channel < 0 || channel > 1)
                Fail(Named("material", size_t(index), material.name) + " has a base colour outside 0 to 1");
        }
        // Alpha counts only where the material says it blends.
        const float alpha = material.alphaMode == "BLEND" ? float(factor[3]) : 1.0f;
        // Only the three colour channels are converted: a linear 0.5 becomes about 0.735. Alpha is
        // taken as it is, so a factor of 0.3 stays 0.3 for a blending material and becomes 1 for
        // the others.
        surface.color = Color{ToSrgb(factor[0]), ToSrgb(factor[1]), ToSrgb(factor[2]), alpha};
    }
    if (pbr.baseColorTexture.index >= 0) {
        // ReadPrimitive reads TEXCOORD_0 alone, so a texture laid out by another set would be
        // drawn with the wrong UVs.
        if (pbr.baseColorTexture.texCoord != 0)
            Fail(Named("material", size_t(index), material.name) + " takes its texture from a second set of UVs");
        surface.picture =
            ReadPicture(model, pbr.baseColorTexture.index, Named("material", size_t(index), material.name));
    }
    return surface;
}

/// False for a primitive that is left out.
bool ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const std::string& mesh,
                   GltfModel& result) {
    // A mode of -1 means that the file names none, and glTF's default is separate triangles.
    const int mode = primitive.mode == -1 ? TINYGLTF_MODE_TRIANGLES : primitive.mode;
    if (primitive.extensions.contains("KHR_draco_mesh_compression"))
        Fail("it uses the extension KHR_draco_mesh_compression, which is not supported");
    // This comes before the test for triangle modes, so that a value outside the known range fails
    // the whole file and is not merely left out.
    if (mode < TINYGLTF_MODE_POINTS || mode > TINYGLTF_MODE_TRIANGLE_FAN) Fail(mesh + " has an unknown primitive mode");
    if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN) {
        // Points and lines are valid glTF, so they cost only this primitive: the note goes into
        // the result and the rest of the model still loads.
        result.leftOut.push_back(mesh + " is made of " + ModeName(mode) + ", which are not shown");
        return false;
    }
    if (!primitive.targets.empty())
        result.leftOut.push_back(mesh + " has morph targets, which are not supported: it shows its base shape");
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) Fail(mesh + " has no positions");

    MeshData data;
    // The reader checks the whole range when it is built, so the loop may read each element below
    // Count without a further test.
    const AccessorReader positions(model, position->second, TINYGLTF_TYPE_VEC3, {FLOAT});
    for (size_t i = 0; i < positions.Count(); ++i) {
        const Vec3 p = positions.Element<Vec3>(i);
        if (!Finite(p)) Fail(mesh + " has a position that is not a finite number");
        data.positions.push_back(Mirror(p));
    }
    if (const auto normal = primitive.attributes.find("NORMAL"); normal != primitive.attributes.end()) {
        const AccessorReader normals(model, normal->second, TINYGLTF_TYPE_VEC3, {FLOAT});
        // Vertex data lies in parallel arrays, where entry i of each belongs to vertex i, so the
        // counts must agree.
        if (normals.Count() != positions.Count()) Fail(mesh + " has a normal count unlike its positions");
        for (size_t i = 0; i < normals.Count(); ++i) {
            // In double, so that neither a tiny nor a huge normal loses its direction on the way to unit length.
            const glm::dvec3 n(normals.Element<Vec3>(i));
            const double length = glm::length(n);
            // Dividing by a length near zero would give a meaningless direction. A normal of (0,
            // 0, 4) has length 4 and becomes (0, 0, 1) before it is mirrored.
            if (!std::isfinite(length) || !(length > 1e-6)) Fail(mesh + " has a normal of zero length or not finite");
            data.normals.push_back(Mirror(Vec3(n / length)));
        }
    }
    if (const auto uv = primitive.attributes.find("TEXCOORD_0"); uv != primitive.attributes.end()) {
        const AccessorReader uvs(model, uv->second, TINYGLTF_TYPE_VEC2, {FLOAT, UNSIGNED_BYTE, UNSIGNED_SHORT});
        if (uvs.Count() != positions.Count()) Fail(mesh + " has a UV count unlike its positions");
        for (size_t i = 0; i < uvs.Count(); ++i) {
            // Component also accepts bytes and shorts and scales them when the accessor is
            // normalized, so the three storage types come out alike.
            const Vec2 v{uvs.Component(i, 0), uvs.Component(i, 1)};
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) Fail(mesh + " has a UV that is not a finite number");
            // A v of 0.25 from the top becomes 0.75 from the bottom.
            data.uvs.push_back({v.x, 1 - v.y});  // glTF counts v from the top
        }
    }

    std::vector<uint32_t> order;
    if (primitive.indices >= 0) {
        const AccessorReader reader(model, primitive.indices, TINYGLTF_TYPE_SCALAR,
                                    {UNSIGNED_BYTE, UNSIGNED_SHORT, UNSIGNED_INT});
        // Normalized integers stand for fractions, which cannot number a vertex.
        if (reader.Normalized()) Fail(mesh + " has normalized indices");
        order.reserve(reader.Count());
        for (size_t i = 0; i < reader.Count(); ++i) {
            order.push_back(reader.Index(i));
            // With 24 positions the valid indices are 0 to 23. Nothing later tests them again here
            // before they go into the mesh.
            if (order.back() >= positions.Count()) Fail(mesh + " has an index out of range");
        }
    } else {
        // Without indices the vertices are used in the order in which they are stored.
        for (uint32_t i = 0; i < positions.Count(); ++i) order.push_back(i);
    }
    const std::vector<uint32_t> triangles = Triangles(mode, order, mesh);
    data.indices.reserve(triangles.size());
    // Triangles returns whole triangles in every mode, so i + 2 stays in range. The triangle (0,
    // 1, 2) is stored as (0, 2, 1).
    for (size_t i = 0; i < triangles.size(); i += 3) {
        // Mirroring turns the winding: the front stays where the normal points.
        data.indices.insert(data.indices.end(), {triangles[i], triangles[i + 2], triangles[i + 1]});
    }
    const Surface surface = ReadMaterial(model, primitive.material);
    if (surface.picture && data.uvs.empty()) Fail(mesh + " has a texture but no UVs to lay it on");
    auto part = Mesh::Create(std::move(data));
    // The three lists grow together, so that one index gives a part's mesh, colour and picture.
    // Everything that can refuse the primitive's data in this function has run by now.
    result.meshes.push_back(std::move(part));
    result.meshColors.push_back(surface.color);
    result.meshPictures.push_back(surface.picture);
    return true;
}

}  // namespace

// Makes all checks once, so that the reading methods need none. Each check relies on Fail not
// returning, since the lines after it use the value just tested.
AccessorReader::AccessorReader(const tinygltf::Model& model, int index, int type,
                               std::initializer_list<int> componentTypes) {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || size_t(index) >= model.accessors.size()) Fail(name + " is out of range");
    const tinygltf::Accessor& accessor = model.accessors[size_t(index)];
    // A sparse accessor replaces some of its elements from elsewhere, so reading the plain buffer
    // alone would give wrong values.
    if (accessor.sparse.isSparse) Fail(name + " is sparse, which is not supported");
    if (accessor.type != type) Fail(name + " has the wrong type");
    if (std::ranges::find(componentTypes, accessor.componentType) == componentTypes.end())
        Fail(name + " has the wrong component type");
    // This also protects the range test below, where a count of 0 would make count - 1 wrap to a
    // huge number.
    if (accessor.count == 0) Fail(name + " holds no elements");
    const int view = accessor.bufferView;
    if (view < 0 || size_t(view) >= model.bufferViews.size()) Fail(name + " has no buffer view");
    const tinygltf::BufferView& bufferView = model.bufferViews[size_t(view)];
    if (bufferView.buffer < 0 || size_t(bufferView.buffer) >= model.buffers.size())
        Fail("buffer view " + std::to_string(view) + " has no buffer");
    const std::vector<unsigned char>& data = model.buffers[size_t(bufferView.buffer)].data;

    _componentType = accessor.componentType;
    _normalized = accessor.normalized;
    // Three floats, for example, take 4 * 3 = 12 bytes.
    const size_t elementSize = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(_componentType))) *
                               size_t(tinygltf::GetNumComponentsInType(uint32_t(type)));
    // A stride of 0 means that the elements follow each other without gaps.
    _stride = bufferView.byteStride ? bufferView.byteStride : elementSize;
    _count = accessor.count;
    if (bufferView.byteOffset > data.size() || bufferView.byteLength > data.size() - bufferView.byteOffset)
        Fail("buffer view " + std::to_string(view) + " runs past its buffer");
    // With this the stride is also at least one byte, so the division below cannot be by zero.
    if (_stride < elementSize) Fail("buffer view " + std::to_string(view) + " has a stride shorter than its elements");
    // In divisions, so that no count or stride, however large, can wrap the sum: the last element starts at
    // offset + stride * (count - 1) and must end inside the view.
    const size_t length = bufferView.byteLength;
    // The first two tests make the subtractions of the third valid. With a view of 100 bytes, an
    // offset of 4, elements of 12 and a stride of 16, (100 - 4 - 12) / 16 is 5, so six elements
    // fit: the last starts at 84 and ends at 96.
    if (accessor.byteOffset > length || elementSize > length - accessor.byteOffset ||
        _count - 1 > (length - accessor.byteOffset - elementSize) / _stride) {
        Fail(name + " runs past its buffer view");
    }
    // The reader points into the model's buffer and copies nothing, so the model must outlive it
    // and its buffers must not change.
    _start = data.data() + bufferView.byteOffset + accessor.byteOffset;
}

// Widens each index to 32 bits. ReadPrimitive admits only the three unsigned types, so the default
// case is the 32-bit one.
uint32_t AccessorReader::Index(size_t i) const {
    switch (_componentType) {
        case UNSIGNED_BYTE: return Element<uint8_t>(i);
        case UNSIGNED_SHORT: return Element<uint16_t>(i);
        default: return Element<uint32_t>(i);
    }
}

// Reads one number of an element as a float. Neither i nor component is tested, so the caller
// keeps them within the count and the accessor's type.
float AccessorReader::Component(size_t i, int component) const {
    const unsigned char* at = _start + i * _stride;
    switch (_componentType) {
        // A normalized byte maps 0 to 255 onto 0 to 1, so 51 gives 0.2; without the flag it stays
        // 51.
        case UNSIGNED_BYTE: return float(at[component]) / (_normalized ? 255.0f : 1.0f);
        case UNSIGNED_SHORT: {
            uint16_t value;
            // Copied byte by byte, because the offset and stride of a file need not align the
            // address for a direct read.
            std::memcpy(&value, at + 2 * component, 2);
            return float(value) / (_normalized ? 65535.0f : 1.0f);
        }
        default: {
            float value;
            std::memcpy(&value, at + 4 * component, 4);
            return value;
        }
    }
}

// Turns each primitive that is shown into a mesh of its own and records in parts which ones belong
// to each glTF mesh. If the first mesh has two triangle primitives and the second has lines and
// then triangles, parts gains {0, 1} and {2}, given that both lists were empty before.
void ReadMeshes(const tinygltf::Model& model, GltfModel& result, std::vector<std::vector<int>>& parts) {
    for (size_t m = 0; m < model.meshes.size(); ++m) {
        const tinygltf::Mesh& source = model.meshes[m];
        const std::string name = Named("mesh", m, source.name);
        if (source.primitives.empty()) Fail(name + " has no primitives");
        // Added before the primitives are read, so a mesh whose primitives are all left out still
        // holds its place with an empty list and the later ones keep their index.
        auto& shown = parts.emplace_back();
        for (const tinygltf::Primitive& primitive : source.primitives) {
            if (!ReadPrimitive(model, primitive, name, result)) continue;
            // The part just read is the last in the list, as ReadPrimitive adds exactly one when
            // it returns true. All parts of a mesh share its name.
            result.meshes.back()->name = source.name;
            shown.push_back(int(result.meshes.size() - 1));
        }
    }
}

}  // namespace KIVO::GltfReading
