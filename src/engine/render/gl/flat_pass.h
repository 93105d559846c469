#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/shader_program.h"

namespace KIVO::Gl {

/// Draws a `DrawList` over what the target holds, one call for each batch. Blending is done on the sRGB values, as in
/// a drawing program.
class FlatPass {
public:
    FlatPass();

    /// `targetSize` in pixels; the list's coordinates are pixels of it. Returns the number of draw calls.
    int Draw(const DrawList& list, glm::ivec2 targetSize, GpuCache& cache);

private:
    ShaderProgram _program;
    Buffer _vertices;
    VertexArray _layout;
};

}  // namespace KIVO::Gl
