/*
 * Draws a DrawList with a single shader program. The constructor records the vertex layout once;
 * Draw uploads all vertices together and then issues one call for each batch. The scissor cuts
 * rectangular clips, while the fragment shader handles rounded corners and masks. Both work in
 * target pixels from the lower left, so the caller's viewport must cover targetSize from (0, 0).
 * Blending stays on afterwards, and depth test, culling and stencil stay off.
 */
#include "engine/render/gl/flat_pass.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace KIVO::Gl {
namespace {

// GLSL wants the version before all else, so it follows the opening bracket directly. The
// locations must match the attribute numbers in the constructor.
const char* const VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Here outside is the signed distance in pixels to the rounded outline, and alpha fades across one
// pixel around it. With half size (50, 20) and radius 10, a pixel at (50, 0) from the centre has q
// = (10, -10) and outside = 0, so it keeps half its alpha. For a mask, st runs from 0 to 1 along
// its sides, and the steps cut what lies beyond, whatever the texture's wrapping.
const char* const FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2D uMask;
uniform vec4 uRounded;     // centre and half size, pixels
uniform float uRadius;     // 0 for square corners
uniform bool uMasked;
uniform vec2 uMaskOrigin;  // the mask's lower left corner
uniform mat2 uMaskInverse; // from pixels off the origin to fractions of the mask's sides
uniform vec4 uMaskUv;      // x, y, width, height
out vec4 oColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    vec2 pixel = gl_FragCoord.xy;
    if (uRadius > 0.0) {
        vec2 q = abs(pixel - uRounded.xy) - (uRounded.zw - uRadius);
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    if (uMasked) {
        vec2 st = uMaskInverse * (pixel - uMaskOrigin);
        float inside = step(0.0, st.x) * step(st.x, 1.0) * step(0.0, st.y) * step(st.y, 1.0);
        color.a *= inside * texture(uMask, uMaskUv.xy + st * uMaskUv.zw).a;
    }
    if (color.a <= 0.0) discard;
    oColor = color;
}
)";

}  // namespace

FlatPass::FlatPass() : _program(VERTEX, FRAGMENT), _vertices(NewBuffer()), _layout(NewVertexArray()) {
    glBindVertexArray(_layout.Get());
    // The buffer must be bound before the pointers are set, because each pointer remembers the
    // buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    glBindVertexArray(0);
}

int FlatPass::Draw(const DrawList& list, glm::ivec2 targetSize, GpuCache& cache) {
    if (list.Batches().empty()) return 0;
    const std::vector<DrawVertex>& vertices = list.Vertices();
    glBindVertexArray(_layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Get());
    // One upload serves all batches, whose firstVertex counts from the start of this array.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(DrawVertex)), vertices.data(), GL_STREAM_DRAW);

    glDisable(GL_DEPTH_TEST);
    // Triangles may have either winding, so culling would lose some of them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha has a source factor of one so that coverage adds up properly: half-opaque colour on a
    // clear target leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    _program.Use();
    _program.Set("uProjection", glm::orthoLH_NO(0.0f, float(targetSize.x), 0.0f, float(targetSize.y), -1.0f, 1.0f));
    _program.Set("uTexture", 0);
    _program.Set("uMask", 1);

    int calls = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        const DrawList::Clip& clip = batch.clip;
        // Rounded outwards to keep partly covered pixels: 10.3 to 20.2 becomes 10 to 21, a width
        // of 11.
        const glm::ivec2 low = glm::floor(clip.bounds.Min()), high = glm::ceil(clip.bounds.Max());
        // A negative size would be a GL error and leave the previous scissor in force.
        glScissor(low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0));
        _program.Set("uRounded", Vec4(clip.rounded.Center(), clip.rounded.Size() / 2.0f));
        _program.Set("uRadius", clip.radius);
        _program.Set("uMasked", clip.mask ? 1 : 0);
        if (clip.mask) {
            const Corners& c = clip.maskCorners;
            // The columns are the mask's bottom and left sides. For an upright mask of 200 by 100,
            // the inverse turns an offset of (50, 50) into (0.25, 0.5).
            const glm::mat2 axes(c[3] - c[0], c[1] - c[0]);
            _program.Set("uMaskOrigin", c[0]);
            // A mask without area has no inverse; zeros keep infinities out of the shader.
            const glm::mat2 inverse = glm::determinant(axes) == 0 ? glm::mat2(0) : glm::inverse(axes);
            glUniformMatrix2fv(_program.Uniform("uMaskInverse"), 1, GL_FALSE, &inverse[0][0]);
            _program.Set("uMaskUv", Vec4(clip.maskUv.x, clip.maskUv.y, clip.maskUv.width, clip.maskUv.height));
            // Unit 1 for the mask and unit 0 for the picture match the sampler values set before
            // the loop.
            cache.BindTexture(clip.mask.get(), 1);
        }
        cache.BindTexture(batch.texture.get(), 0);
        glDrawArrays(GL_TRIANGLES, GLint(batch.firstVertex), GLsizei(batch.vertexCount));
        ++calls;
    }
    // Left on, the last batch's scissor would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace KIVO::Gl
