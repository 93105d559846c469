/*
 * Keeps GL copies of textures and meshes, keyed by the address of the source object. Each lookup
 * stamps the entry with the current frame and compares its revision with the source's, and a
 * mismatch uploads again into the same GL names. A texture entry can instead point at a lent name,
 * which is used until the texture changes. `EndFrame` advances the clock and drops entries that
 * have gone unused too long.
 */
#include "engine/render/gl/gpu_cache.h"

#include <vector>

namespace KIVO::Gl {
namespace {

constexpr int64_t FRAMES_KEPT_UNUSED = 300;

struct PackedVertex {
    Vec3 position, normal;
    Vec2 uv;
};

// Leaves the texture bound to the active unit. Storage is specified anew each time, so the image
// may have changed size.
void Upload(const Texture& texture, GLuint name) {
    const Image& image = texture.Pixels();
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's first row is the bottom one; the image's is the top one.
    std::vector<Color32> rows(static_cast<size_t>(image.Width()) * image.Height());
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(&image.At(0, y), image.Width(), &rows[size_t(y) * image.Width()]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const TextureOptions& options = texture.Options();
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (options.mipmaps) {
        // Built from level 0, so it has to follow the upload.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

}  // namespace

GpuCache::GpuCache() : _white(NewTexture()) {
    const Color32 white{255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, _white.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuCache::BindTexture(const Texture* texture, GLuint unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!texture || texture->Pixels().IsEmpty()) {
        glBindTexture(GL_TEXTURE_2D, _white.Get());
        return;
    }
    // A first lookup creates an entry with no name, which forces the upload below whatever the
    // revision says.
    TextureEntry& entry = _textures[texture];
    entry.lastUsed = _frame;
    const bool current = entry.revision == texture->GetRevision().Number();
    if (entry.lent && current) {
        glBindTexture(GL_TEXTURE_2D, entry.lent);
        return;
    }
    // The texture changed after it was lent, or was never lent. Forgetting the number is enough,
    // since the lender owns that name.
    entry.lent = 0;
    if (!entry.name || !current) {
        if (!entry.name) entry.name = NewTexture();
        Upload(*texture, entry.name.Get());
        entry.revision = texture->GetRevision().Number();
    }
    glBindTexture(GL_TEXTURE_2D, entry.name.Get());
}

// The reference stays good while other meshes are added, but not once `EndFrame` drops the entry.
const GpuMesh& GpuCache::MeshOf(const Mesh& mesh) {
    MeshEntry& entry = _meshes[&mesh];
    entry.lastUsed = _frame;
    if (entry.gpu.layout && entry.revision == mesh.GetRevision().Number()) return entry.gpu;

    GpuMesh& gpu = entry.gpu;
    if (!gpu.layout) {
        gpu.layout = NewVertexArray();
        gpu.vertices = NewBuffer();
        gpu.indices = NewBuffer();
    }
    const MeshData& data = mesh.Data();
    std::vector<PackedVertex> packed(data.positions.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        // Needs a normal for each position; uvs may be missing altogether, and then count as zero.
        packed[i] = {data.positions[i], data.normals[i], data.uvs.empty() ? Vec2(0) : data.uvs[i]};
    }
    glBindVertexArray(gpu.layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(PackedVertex, position));
    attribute(1, 3, offsetof(PackedVertex, normal));
    attribute(2, 2, offsetof(PackedVertex, uv));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    entry.revision = mesh.GetRevision().Number();
    return gpu;
}

void GpuCache::LendTexture(const Texture& texture, GLuint name) {
    TextureEntry& entry = _textures[&texture];
    entry.lent = name;
    entry.revision = texture.GetRevision().Number();
    entry.lastUsed = _frame;
}

void GpuCache::EndFrame() {
    // An entry last used in frame 10 survives until the counter reaches 311. The test reads only
    // the entry, not the key, so the source object may already be gone.
    ++_frame;
    std::erase_if(_textures, [&](const auto& item) { return _frame - item.second.lastUsed > FRAMES_KEPT_UNUSED; });
    std::erase_if(_meshes, [&](const auto& item) { return _frame - item.second.lastUsed > FRAMES_KEPT_UNUSED; });
}

}  // namespace KIVO::Gl
