/*
 * Draws a texture over the whole target and grades its colours in the fragment shader. `Draw`
 * passes the uv part and the grade as uniforms, then issues three vertices whose positions the
 * vertex shader works out itself. The caller binds both the target and the texture first.
 */
#include "engine/render/gl/fullscreen_pass.h"

namespace KIVO::Gl {
namespace {

// One triangle larger than the screen, made from the vertex number alone.
const char* const VERTEX = R"(#version 300 es
uniform vec4 uUvRect;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = uUvRect.xy + corner * uUvRect.zw;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Contrast turns about 0.5: a value of 0.4 at exposure 1 becomes 0.8, and contrast 0.5 then makes
// it 0.95. The vignette measures from the centre of `uUvRect`, whose width and height must not be
// zero.
const char* const FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uUvRect;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uTint;
uniform float uVignette;
out vec4 oColor;
void main() {
    vec4 color = texture(uTexture, vUv);
    vec3 c = color.rgb * exp2(uExposure) * uTint;
    c = (c - 0.5) * (1.0 + uContrast) + 0.5;
    float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(grey), c, 1.0 + uSaturation);
    vec2 offCentre = (vUv - uUvRect.xy) / uUvRect.zw - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.3, 0.75, length(offCentre));
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace

FullscreenPass::FullscreenPass() : _program(VERTEX, FRAGMENT), _empty(NewVertexArray()) {}

void FullscreenPass::Draw(const Rect& uv, const PostProcessSettings& grade) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    _program.Use();
    _program.Set("uTexture", 0);
    _program.Set("uUvRect", Vec4(uv.x, uv.y, uv.width, uv.height));
    _program.Set("uExposure", grade.exposure);
    _program.Set("uContrast", grade.contrast);
    _program.Set("uSaturation", grade.saturation);
    _program.Set("uTint", Vec3(grade.tint.r, grade.tint.g, grade.tint.b));
    _program.Set("uVignette", grade.vignette);
    glBindVertexArray(_empty.Get());
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the clip square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // A depth clear obeys this mask. The tests switched off above stay off.
    glDepthMask(GL_TRUE);
}

}  // namespace KIVO::Gl
