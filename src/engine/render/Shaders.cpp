/*
 * Supplies the GLSL text of the renderer's five vertex and fragment shader pairs as constants.
 * Most are plain literals, but kMeshFragment and kMeshVertexLitVertex are joined at start-up by
 * WithLighting from declarations, the shared Lit and Finished functions and a main(). Those two
 * are therefore set during dynamic initialisation, and a static initialiser in another source file
 * may run before they hold their text. Within a pair, the `out` names and types of the vertex
 * shader must match the `in` ones of the fragment shader, and the attribute locations are fixed in
 * the text.
 */
#include "engine/render/Shaders.h"

#include <deque>
#include <string>

namespace zelvo::engine {

// uUvST scales by xy, then offsets by zw: a UV of (0.5, 0.5) with (2, 2, 0.25, 0) becomes (1.25,
// 1.0). The normal leaves here at whatever length the matrix gives it, because interpolation would
// change it anyway and kMeshFragment normalises per pixel.
const char* const Shaders::kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
    gl_Position = uViewProj * world;
}
)";

namespace {

// The lighting of both mesh programs, per pixel (kMeshFragment) and per vertex
// (kMeshVertexLitVertex): one text, so a mesh that crosses between them keeps its shade. It
// declares the light, ambient, camera and fog uniforms both programs set.
const char* const kMeshLighting = R"(
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
vec3 Lit(vec3 albedo, vec3 n, vec3 toEye, float dist) {
    vec3 v = toEye / max(dist, 1e-4);
    float ndl = dot(n, uLightDir);
    // Mostly Lambert, with a little wrap so the side away from the sun keeps its shape.
    float diffuse = 0.85 * max(ndl, 0.0) + 0.15 * max((ndl + 0.4) / 1.4, 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // Specular power 32 and rim power 3 by multiplication: cheap on every GPU.
    float s = max(dot(n, normalize(uLightDir + v)), 0.0);
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    float specular = s * 0.22 * step(0.0, ndl);
    float r = 1.0 - max(dot(n, v), 0.0);
    float rim = r * r * r * 0.15;
    return albedo * (ambient * (1.0 + rim) + uLightColor * diffuse) + uLightColor * specular;
}
vec3 Finished(vec3 color, float dist) {
    color += uEmission;
    // A soft shoulder above 0.8 keeps sunlit white surfaces from flattening into pure white.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + over * 0.2 / (over + 0.2);
    float f = uFogDensity * dist;
    return mix(color, uFogColor, clamp(1.0 - exp(-f * f), 0.0, 1.0));
}
)";

// A program's text: its declarations, the shared lighting, its main(). Kept for the run.
const char* WithLighting(const char* declarations, const char* body) {
    // Adding to the end of a deque leaves references to its earlier strings valid, so the pointer
    // given out for one program survives the call for the next. A vector could move its strings as
    // it grows.
    static std::deque<std::string> texts;  // stable addresses
    // The order matters: `#version` has to open the text, so the declarations go first, and GLSL
    // needs Lit and Finished declared before the main() that calls them.
    texts.push_back(std::string(declarations) + kMeshLighting + body);
    return texts.back().c_str();
}

}  // namespace

// An unlit mesh skips only Lit; emission, the highlight shoulder and fog in Finished still apply.
// The shoulder turns 1.0 into 0.8 + 0.2 * 0.2 / 0.4 = 0.9 and approaches 1.0 for ever brighter
// input. Back faces flip their normal so the side being looked at is the one lit, and alpha passes
// through untouched by fog.
const char* const Shaders::kMeshFragment = WithLighting(R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uUnlit;
out vec4 fragColor;
)",
                                                        R"(
void main() {
    // Texture coordinates have v up, bitmaps store their top row first.
    vec4 albedo = uColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uCameraPos - vWorldPos;
    float dist = length(toEye);
    vec3 color = uUnlit < 0.5 ? Lit(albedo.rgb, n, toEye, dist) : albedo.rgb;
    fragColor = vec4(Finished(color, dist), albedo.a);
}
)");

// Fog and shoulder are applied at the vertices too, so the finished colour is what gets
// interpolated, and a highlight falling between vertices is lost. There is no normal flip and no
// uUnlit here: a back face would be lit as if seen from its front.
const char* const Shaders::kMeshVertexLitVertex = WithLighting(R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
out vec3 vColor;
)",
                                                               R"(
void main() {
    // kMeshFragment's lighting for a front face without texture, at the vertex.
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toEye = uCameraPos - world.xyz;
    float dist = length(toEye);
    vColor = Finished(Lit(uColor.rgb, n, toEye, dist), dist);
    gl_Position = uViewProj * world;
}
)");

// Alpha is 1 whatever uColor.a holds, which limits this pair to opaque meshes.
const char* const Shaders::kMeshVertexLitFragment = R"(#version 300 es
precision highp float;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

const char* const Shaders::kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
void main() {
    vWorldPos = aPosition;
    vNormal = aNormal;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The limits -0.02 and 0.2 mirror ShadowDecal::kAbove and kMinFacing, so change them together. The
// blob is full strength up to r = 0.3 and gone at 1, which also removes the corners of the decal's
// square. On flat ground at r = 0.65, halfway to uBlobFar and with opacity 0.55, alpha is 0.5 *
// 0.5 * 0.55 = 0.1375 before fog. The colour is black, so the darkening comes from alpha blending.
const char* const Shaders::kShadowFragment = R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
uniform vec3 uBlobCenter;
uniform float uBlobRadius;
uniform float uBlobFar;
uniform float uBlobOpacity;
uniform vec3 uCameraPos;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float drop = uBlobCenter.y - vWorldPos.y;
    // Only surfaces below the caster that face up catch the blob (so never the caster).
    float facing = smoothstep(0.2, 0.6, n.y);
    if (drop < -0.02 || facing <= 0.0) discard;
    float r = length((vWorldPos.xz - uBlobCenter.xz) / uBlobRadius);
    float fade = 1.0 - clamp(drop / uBlobFar, 0.0, 1.0);
    float dist = length(uCameraPos - vWorldPos) * uFogDensity;
    float a = (1.0 - smoothstep(0.3, 1.0, r)) * facing * fade * uBlobOpacity * exp(-dist * dist);
    if (a <= 0.002) discard;
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Needs no vertex buffer: vertex IDs 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3). Depth comes
// out as 1, so a strict less-than test against a buffer cleared to 1 would reject the sky.
// Multiplying the camera by h.w replaces a division that would not interpolate linearly.
const char* const Shaders::kSkyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    // One triangle covering the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray up to its length is linear across the screen, so it interpolates.
    vec4 h = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = h.xyz - h.w * uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Repeated squaring gives the 8th power for a wide glow and the 64th for a tight one. Clamping the
// cosine at 0 first matters, as even powers would otherwise put a second glow opposite the sun.
// The disc covers cosines above uSunCos, with a narrow smoothstep to soften its rim.
const char* const Shaders::kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform samplerCube uSky;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c = texture(uSky, dir).rgb;
    float cosAngle = max(dot(dir, uSunDir), 0.0);
    float p8 = cosAngle * cosAngle;
    p8 *= p8;
    p8 *= p8;
    float p64 = p8 * p8;
    p64 *= p64;
    p64 *= p64;
    c += uSunColor * (p64 * 0.45 + p8 * 0.12);
    c = mix(c, uSunColor, smoothstep(uSunCos - 0.00008, uSunCos + 0.00008, cosAngle));
    fragColor = vec4(c, 1.0);
}
)";

const char* const Shaders::kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorldPos = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Additive light scales towards black, since mixing in the fog colour would add that colour to the
// fog already drawn behind it: at fog 0.75, a channel of 0.8 becomes 0.2.
const char* const Shaders::kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    float f = uFogDensity * length(uCameraPos - vWorldPos);
    float fog = clamp(1.0 - exp(-f * f), 0.0, 1.0);
    if (uAdditive > 0.5) {
        c.rgb *= 1.0 - fog;  // added light fades out in the fog
    } else {
        c.rgb = mix(c.rgb, uFogColor, fog);
    }
    fragColor = c;
}
)";

// Flips y, because pixels count downwards and clip space upwards: on an 800 by 600 screen, pixel
// (200, 150) lands at (-0.5, 0.5). Both parts of uScreen must be non-zero.
const char* const Shaders::kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const Shaders::kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vUv);
}
)";

}  // namespace zelvo::engine
