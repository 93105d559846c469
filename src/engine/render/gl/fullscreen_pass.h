#pragma once

#include "engine/render/gl/shader_program.h"
#include "engine/render/post_process.h"

namespace KIVO::Gl {

/// Covers the whole target with a texture, graded: for camera backgrounds and for post-processing.
class FullscreenPass {
public:
    FullscreenPass();

    /// The texture must be bound to unit 0. `uv` is the part that fills the target.
    void Draw(const Rect& uv, const PostProcessSettings& grade = {});

private:
    ShaderProgram _program;
    VertexArray _empty;
};

}  // namespace KIVO::Gl
