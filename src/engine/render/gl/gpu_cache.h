#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/gl.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace KIVO::Gl {

struct GpuMesh {
    Buffer vertices, indices;
    VertexArray layout;
    GLsizei indexCount = 0;
};

/// The renderer's copies of textures and meshes, made on first use and again after each change. A copy that has not
/// been used for a few seconds of frames is dropped, which is how the copies of destroyed things go.
class GpuCache {
public:
    GpuCache();

    /// Bound to unit 0. Null is plain white.
    void BindTexture(const Texture* texture, GLuint unit = 0);
    /// Its vertex array, with the per-vertex attributes in locations 0 to 2.
    const GpuMesh& MeshOf(const Mesh& mesh);

    /// Makes `name`, which stays the caller's, the copy of `texture` as it stands now: for a texture that a camera
    /// drew into.
    void LendTexture(const Texture& texture, GLuint name);
    /// Drops what was not used in the last frames.
    void EndFrame();

private:
    struct TextureEntry {
        uint64_t revision = 0;
        TextureName name;
        GLuint lent = 0;
        int64_t lastUsed = 0;
    };
    struct MeshEntry {
        uint64_t revision = 0;
        GpuMesh gpu;
        int64_t lastUsed = 0;
    };

    std::unordered_map<const Texture*, TextureEntry> _textures;
    std::unordered_map<const Mesh*, MeshEntry> _meshes;
    TextureName _white;
    int64_t _frame = 0;
};

}  // namespace KIVO::Gl
