#include "Platform/Render/Internal/GlesShaders.h"

namespace Platform::GlesShaders {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec2 aUv;
layout(location = 8) in float iEmission;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix; // world to shadow-map texture space (xy) and depth (z), all 0..1
out vec3 vNormal;
flat out vec4 vColor;
flat out float vEmission;
out vec2 vUv;
out vec3 vShadowCoord;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    // The instance's normal matrix (its model's inverse transpose, made once per draw on the
    // processor) keeps normals right under non-uniform scale.
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = iColor;
    vEmission = iEmission;
    vUv = aUv;
    vec4 world = model * vec4(aPosition, 1.0);
    vShadowCoord = (uShadowMatrix * world).xyz;
    gl_Position = uViewProjection * world;
}
)";

// Lambert light plus ambient, the directional light masked by the shadow map. The lit colour
// rolls off above 0.8 instead of clipping, so a bright surface in full light keeps its shading.
// Emission adds the surface colour on top, lit or in shadow, so a glowing prop shines anywhere.
// Built twice: with TEXTURED defined it samples uTexture, without it the colour is the draw's.
// With ONE_SHADOW_TAP the soft taps are left out of the code: a software rasteriser runs both
// sides of a branch for a block of pixels, so the four taps would cost it even when unused.
// FULL_PRECISION computes in 32-bit floats, which a processor has and half floats it has not.
// RATIONAL_ROLL_OFF swaps the exponential of the roll-off for a ratio of two quadratics that
// a processor works out in a few steps.
const char* const kMeshFragment = R"(#version 300 es
#ifdef FULL_PRECISION
precision highp float;
#else
precision mediump float;
#endif
precision mediump sampler2DShadow;
in vec3 vNormal;
flat in vec4 vColor;
flat in float vEmission;
in vec2 vUv;
in highp vec3 vShadowCoord;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength; // 0: no shadows
uniform float uShadowSoftness; // offset of the four soft taps in map texels (0: one tap)
uniform float uShadowTexel;    // 1 / map size
out vec4 fragColor;

float Lit(float diffuse) {
    if (uShadowStrength <= 0.0 || diffuse <= 0.0) return 1.0;
    highp vec3 c = vShadowCoord;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // A steeper surface needs a larger depth bias against self-shadowing.
    c.z -= uShadowTexel * (0.5 + 1.5 * (1.0 - diffuse));
    float lit;
#ifdef ONE_SHADOW_TAP
    lit = texture(uShadowMap, c);
#else
    if (uShadowSoftness > 0.0) {
        highp float o = uShadowSoftness * uShadowTexel;
        lit = 0.25 * (texture(uShadowMap, c + vec3(-o, -o, 0.0)) + texture(uShadowMap, c + vec3(o, -o, 0.0)) +
                      texture(uShadowMap, c + vec3(-o, o, 0.0)) + texture(uShadowMap, c + vec3(o, o, 0.0)));
    } else {
        lit = texture(uShadowMap, c);
    }
#endif
    return 1.0 - uShadowStrength * (1.0 - lit);
}

vec3 RollOff(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
#ifdef RATIONAL_ROLL_OFF
    // 1 - exp(-y) as (y + a y^2) / (1 + b y + a y^2): within 0.013 for every y >= 0, under
    // one level of an 8-bit channel once scaled by 0.2, for a fraction of an exponential's cost.
    vec3 y = over * 5.0;
    vec3 y2 = y * y;
    return min(c, 0.8) + 0.2 * (y + 0.49 * y2) / (1.0 + 0.83 * y + 0.49 * y2);
#else
    return min(c, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv) * vColor;
#else
    vec4 base = vColor; // untextured draws skip the lookup of a white texel
#endif
    vec3 light = uAmbient + uLightColor * (diffuse * Lit(diffuse));
    fragColor = vec4(min(RollOff(base.rgb * light) + base.rgb * vEmission, vec3(1.0)), base.a);
}
)";

// The outline's inverted hull: the mesh again, each vertex pushed out along its normal in clip
// space by uWidth pixels, so the rim keeps its width at any distance and size. Front faces are
// culled, so only the hull's far side shows, and only where the mesh itself does not cover it.
const char* const kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform vec2 uWidth; // the push in clip units per w: pixels * 2 / viewport size
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vec4 clip = uViewProjection * (model * vec4(aPosition, 1.0));
    vec2 along = (uViewProjection * vec4(normal, 0.0)).xy;
    float len = length(along);
    if (len > 1e-6) clip.xy += along / len * uWidth * clip.w;
    vColor = iColor;
    gl_Position = clip;
}
)";

const char* const kOutlineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, 1.0); }
)";

// Depth only, from the light: the opaque meshes that cast shadows.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kHudVertex = R"(#version 300 es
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

const char* const kHudFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

std::string WithDefines(const char* aSource, std::string_view aDefines) {
    const std::string_view source(aSource);
    const std::size_t line = source.find('\n') + 1; // the version line must come first
    std::string defined;
    defined.append(source.substr(0, line)).append(aDefines).append(source.substr(line));
    return defined;
}

// The full-screen pass over one camera's offscreen image: one triangle that covers the
// viewport, the image tinted and mixed toward its grey by 1 - saturation.
const char* const kPostVertex = R"(#version 300 es
uniform vec2 uUvScale; // the part of the target the image fills
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p * uUvScale;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kPostFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uImage;
uniform vec4 uTint;
uniform float uSaturation;
out vec4 fragColor;
void main() {
    vec4 c = texture(uImage, vUv);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(grey), c.rgb, uSaturation) * uTint.rgb, c.a * uTint.a);
}
)";

} // namespace Platform::GlesShaders
