#pragma once

namespace KIVO::Gl {

/// Per vertex: position, normal, uv. Per instance: the world matrix, a linear colour and the part of the texture.
inline const char* const SCENE_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvRect;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vUv = aUvRect.xy + aUv * aUvRect.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

/// Lighting is worked out in linear colour and written as sRGB. Plastic: a diffuse base, a sharp highlight whose
/// size follows the gloss, and a sky reflection that grows towards the silhouette.
inline const char* const SCENE_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uLit;
uniform float uGloss;
uniform float uAlphaCutoff;
uniform vec3 uEye;
uniform int uLightCount;
uniform vec3 uLightDirection[4];  // towards the light
uniform vec3 uLightColor[4];      // linear, times intensity
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 oColor;

vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
// Leaves colours below the knee as they are and rolls highlights off instead of clipping them.
vec3 Shoulder(vec3 c) {
    const float knee = 0.8;
    vec3 over = max(c - knee, 0.0);
    return min(c, knee) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 base = vColor * vec4(ToLinear(texel.rgb), texel.a);
    if (base.a < uAlphaCutoff) discard;
    vec3 color = base.rgb;
    if (uLit) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uEye - vWorld);
        float facing = max(dot(n, v), 0.0);
        float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
        float shininess = exp2(9.0 * uGloss + 1.0);
        vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        color = base.rgb * ambient;
        for (int i = 0; i < 4; ++i) {
            if (i >= uLightCount) break;
            vec3 l = uLightDirection[i];
            float diffuse = max(dot(n, l), 0.0);
            vec3 h = normalize(l + v);
            float nh = max(dot(n, h), 0.0);
            // A sharp highlight and a broad sheen around it, as on moulded plastic.
            float highlight = pow(nh, shininess) * (shininess + 8.0) / 8.0 * 0.05;
            float sheen = pow(nh, shininess / 16.0) * 0.12;
            color += uLightColor[i] * diffuse * (base.rgb + uGloss * (highlight + sheen));
        }
        vec3 reflected = reflect(-v, n);
        color += mix(uGround, uSky, reflected.y * 0.5 + 0.5) * fresnel * uGloss * 0.6;
        color = Shoulder(color);
    }
    oColor = vec4(ToSrgb(color), base.a);
}
)";

}  // namespace KIVO::Gl
