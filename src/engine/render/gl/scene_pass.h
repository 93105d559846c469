#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/material.h"

namespace KIVO::Gl {

/// Draws what one camera sees: the sprite masks into the stencil, then the opaque renderers, one instanced call for
/// each mesh and material, then the transparent renderers and the sprites from back to front, where neighbours that
/// share a mesh and a material are drawn in one call too.
class ScenePass {
public:
    ScenePass();

    struct Counts {
        int drawCalls = 0, instances = 0;
    };
    Counts Draw(const Camera& camera, GpuCache& cache);

private:
    struct Instance {
        Mat4 model;
        Vec4 color;   ///< linear, straight alpha
        Vec4 uvRect;  ///< offset and scale
    };
    struct Item {
        const Mesh* mesh;
        const Material* material;
        const Texture* texture;
        float depth;  ///< along the view, for sorting
        Instance instance;
        int order = 0;  ///< for sorting before the depth

        bool SharesCall(const Item& other) const {
            return mesh == other.mesh && material == other.material && texture == other.texture;
        }
    };
    struct Call {
        const Item* first;
        size_t firstInstance, count;
    };

    void Gather(const Camera& camera);
    void Batch(std::vector<Item>& items, bool sortByKey);
    void SetLights();
    int DrawCall(const Call& call, GpuCache& cache, float alphaCutoff);

    ShaderProgram _program;
    Buffer _instanceBuffer;
    std::shared_ptr<Mesh> _spriteQuad;
    /// Sprites draw as these, so that masked and unmasked ones are never in one call.
    Material _spriteMaterial, _maskedSpriteMaterial, _maskMaterial;
    std::vector<Item> _masks, _opaque, _transparent;
    std::vector<Instance> _instances;
    std::vector<Call> _maskCalls, _opaqueCalls, _transparentCalls;
};

}  // namespace KIVO::Gl
