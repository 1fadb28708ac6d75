// GLSL 3.30 sources of the world passes: sky, lit meshes, lines, procedural billboards and world text.
#pragma once

namespace gf::shaders {

// Software GL (llvmpipe) pays per fragment for every transcendental and per triangle for every varying,
// so the fragment shaders stay to multiplies, square roots and one division (gamma 2 instead of 2.2,
// powers by squaring, fog per vertex) and the lit mesh passes four varyings.

// A dome of rings around the eye, coloured per vertex: the gradient costs nothing per pixel. It is drawn
// after the opaque meshes at the far plane, so only the pixels that show sky are shaded.
inline constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aDirection;  // unit
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec3 vColor;
void main() {
    float t = aDirection.y;
    vColor = t >= 0.0 ? mix(uHorizon, uTop, pow(t, 0.6)) : mix(uHorizon, uBottom, pow(-t, 0.45));
    gl_Position = (uViewProj * vec4(uCameraPos + aDirection, 1.0)).xyww;
#ifdef GF_NO_DEPTH_CLAMP
    gl_Position.z *= 0.99999;  // just inside the far plane, which would clip it without depth clamping
#endif
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// One triangle over the whole viewport, sampling the scene drawn at a smaller size.
inline constexpr const char* kStretchVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFragment = R"(#version 330 core
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;      // linear rgb, alpha
layout(location = 10) in vec2 iMaterial;  // specular, emission
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uFogDensity;
out vec4 vView;    // towards the eye, fog
out vec4 vNormal;  // normal, specular
out vec4 vColor;
flat out float vEmission;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 toEye = uCameraPos - world.xyz;
    vView = vec4(toEye, 1.0 - exp(-uFogDensity * length(toEye)));
    vNormal = vec4(iNormalMatrix * aNormal, iMaterial.x);
    vColor = iColor;
    vEmission = iMaterial.y;
    gl_Position = uViewProj * world;
}
)";

// Lighting runs in linear space and returns to sRGB at the end. The wrapped diffuse term and the
// hemisphere ambient keep the dark side soft; the rim and the highlight shoulder give the bright toy look.
inline constexpr const char* kMeshFragment = R"(#version 330 core
uniform vec3 uToLight;     // unit
uniform vec3 uLightColor;  // linear, times intensity
uniform vec3 uAmbient;     // linear
uniform vec3 uFogColor;    // linear
in vec4 vView;
in vec4 vNormal;
in vec4 vColor;
flat in float vEmission;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal.xyz);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(vView.xyz);
    vec3 albedo = vColor.rgb;

    float ndl = dot(n, uToLight);
    float diffuse = clamp(ndl * 0.77 + 0.23, 0.0, 1.0);
    float hemi = 0.5 + 0.5 * n.y;
    vec3 ambient = uAmbient * (0.7 + 0.45 * hemi);

    float s = max(dot(n, normalize(uToLight + v)), 0.0);
    s *= s;
    s *= s;
    s *= s;
    float s8 = s;
    s *= s;
    s *= s;  // s^32 * s^8: a tight highlight
    float spec = s * s8 * vNormal.w * 1.6 * clamp(ndl * 5.0 + 0.25, 0.0, 1.0);
    float r = 1.0 - max(dot(n, v), 0.0);
    float rim = r * r * r * 0.3 * (0.4 + 0.6 * hemi);

    vec3 lit = albedo * (ambient + uLightColor * diffuse) + uLightColor * spec + rim * (albedo * 0.4 + 0.6);
    float e = vEmission;
    vec3 color = mix(lit, albedo, clamp(e, 0.0, 1.0)) + albedo * max(e - 1.0, 0.0);
    color = mix(color, uFogColor, vView.w);
    // Soft shoulder above 0.8 instead of a hard clip: highlights stay round.
    vec3 over = max(color - 0.8, vec3(0.0));
    color = min(color, vec3(0.8)) + 0.2 * over / (over + 0.2);
    fragColor = vec4(sqrt(color), vColor.a);
}
)";

// Faceted meshes (boxes, quads: the ground and walls) light per vertex: their normal is constant over each
// face, so only the view-dependent terms lose a little, and the large areas they cover shade for free.
// Matte smooth meshes (the scenery) use it too: without a visible highlight, lighting interpolated from
// the vertices looks the same.
inline constexpr const char* kFacetedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;      // linear rgb, alpha
layout(location = 10) in vec2 iMaterial;  // specular, emission
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormalMatrix * aNormal);
    vec3 v = normalize(uCameraPos - world.xyz);
    vec3 albedo = iColor.rgb;
    float ndl = dot(n, uToLight);
    float diffuse = clamp(ndl * 0.77 + 0.23, 0.0, 1.0);
    float hemi = 0.5 + 0.5 * n.y;
    vec3 ambient = uAmbient * (0.7 + 0.45 * hemi);
    float spec = pow(max(dot(n, normalize(uToLight + v)), 0.0), 40.0) * iMaterial.x * 1.6 *
                 clamp(ndl * 5.0 + 0.25, 0.0, 1.0);
    float r = 1.0 - max(dot(n, v), 0.0);
    float rim = r * r * r * 0.3 * (0.4 + 0.6 * hemi);
    vec3 lit = albedo * (ambient + uLightColor * diffuse) + uLightColor * spec + rim * (albedo * 0.4 + 0.6);
    float e = iMaterial.y;
    vec3 color = mix(lit, albedo, clamp(e, 0.0, 1.0)) + albedo * max(e - 1.0, 0.0);
    color = mix(color, uFogColor, 1.0 - exp(-uFogDensity * length(uCameraPos - world.xyz)));
    vec3 over = max(color - 0.8, vec3(0.0));
    color = min(color, vec3(0.8)) + 0.2 * over / (over + 0.2);
    vColor = vec4(sqrt(color), iColor.a);
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kFacetedFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

inline constexpr const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

inline constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;  // -1..1 across the sprite
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
flat out int vShape;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vShape = int(aShape + 0.5);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
flat in int vShape;
out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float a;
    if (vShape == 1) {
        // Four-pointed sparkle (an astroid) over a small glow.
        vec2 q = abs(vCorner);
        float s = sqrt(q.x) + sqrt(q.y);
        float g = max(1.0 - r2, 0.0);
        float glow = g * g * g;
        a = max(smoothstep(1.0, 0.55, s), glow * 0.75);
    } else if (vShape == 2) {
        vec2 q = abs(vCorner);
        a = smoothstep(1.0, 0.92, max(q.x, q.y));
    } else {
        a = max(1.0 - r2, 0.0);
        a *= a;
    }
    a *= vColor.a;
    if (a < 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Glyph quads laid out in pixels (top-left origin) by ImGui, with a depth per text for the depth test.
// An outlined glyph is one quad grown by the outline's reach: it samples its atlas cell at the four
// diagonal offsets too and blends dark ring and face once, where four dark copies and the face would
// each blend over every pixel.
inline constexpr const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;  // pixels x, y; depth in NDC
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;  // colour; alpha 0 for none
layout(location = 4) in vec4 aCell;     // the glyph's atlas rectangle: u0, v0, u1, v1
layout(location = 5) in vec2 aReach;    // the outline's offset in atlas units
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vOutline;
flat out vec4 vCell;
flat out vec2 vReach;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vCell = aCell;
    vReach = aReach;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, aPosition.z, 1.0);
}
)";

// The four dark copies are one colour, so their order does not matter: together they let through the
// product of what each lets through. The face goes over them; the result, unpremultiplied, blends as the
// five layers would have in turn.
inline constexpr const char* kTextFragment = R"(#version 330 core
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vOutline;
flat in vec4 vCell;
flat in vec2 vReach;
out vec4 fragColor;
float coverage(vec2 uv) {
    // Past its own cell the atlas holds other glyphs.
    vec2 inside = step(vCell.xy, uv) * step(uv, vCell.zw);
    return texture(uAtlas, uv).a * inside.x * inside.y;
}
void main() {
    float face = vColor.a * coverage(vUv);
    vec4 c = vec4(vColor.rgb, face);
    if (vOutline.a > 0.0) {
        float clear = (1.0 - vOutline.a * coverage(vUv + vReach)) *
                      (1.0 - vOutline.a * coverage(vUv - vReach)) *
                      (1.0 - vOutline.a * coverage(vUv + vec2(vReach.x, -vReach.y))) *
                      (1.0 - vOutline.a * coverage(vUv - vec2(vReach.x, -vReach.y)));
        float ring = (1.0 - clear) * (1.0 - face);
        c.a = face + ring;
        c.rgb = (vColor.rgb * face + vOutline.rgb * ring) / max(c.a, 1e-6);
    }
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

}  // namespace gf::shaders
