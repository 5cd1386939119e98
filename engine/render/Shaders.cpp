/*
 * Puts together the full GLSL text of one shader stage: a version header for the target, a block
 * of #define lines, then the body for the chosen program. The bodies carry no version line and
 * take array sizes and loop lengths from those defines, so they compile only behind the prefix
 * that shaderSource writes. Light counts are baked into the text, so a lit program compiled for
 * one pair of counts cannot serve another. Most bodies are fixed strings; the GUI fragment body is
 * completed on request, its switch being written out from kGuiTextures.
 */
#include "engine/render/Shaders.h"

namespace eb {
namespace {

// Hands position and normal on in world space, where the fragment stage has its camera and lights.
// The normal is left unnormalised because interpolation across a triangle would shorten it anyway;
// the fragment stage normalises it for each pixel. The position goes through uModel first and
// uViewProjection second, in the same two statements as kDepthVertex. The invariant qualifier
// gives equal results only for equal expressions on equal inputs, so a change to this arithmetic
// has to be made in both.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
invariant gl_Position;  // the depth pass must reach the very same depths
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Lighting is done in linear light and written out as sRGB, so the framebuffer needs no sRGB
// support (GLES 3.0 cannot switch it) and dim light keeps its gradations.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform vec3 uCameraPosition;
uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform float uSmoothness;
uniform float uWorldTiling;
uniform vec3 uAmbient;
uniform vec3 uSpotPosition[MAX_SPOTS];
uniform vec3 uSpotDirection[MAX_SPOTS];
uniform vec3 uSpotColor[MAX_SPOTS];
uniform vec3 uSpotCone[MAX_SPOTS];      // 1 / range squared, cosine of the outer edge, cosine of the inner
uniform vec3 uPointPosition[MAX_POINTS];
uniform vec3 uPointColor[MAX_POINTS];
uniform float uPointReach[MAX_POINTS];  // 1 / range squared
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;

// Inverse square, brought smoothly to zero at the range, from the squared distance and the
// inverse of the squared range: no square root and one division per light and pixel.
// The light counts are fixed per program: the software rasteriser runs loops of a constant
// length several times faster than loops over a uniform count.
float falloff(float dd, float reach) {
    float r2 = dd * reach;
    float window = clamp(1.0 - r2 * r2, 0.0, 1.0);
    return window * window / (1.0 + dd);
}

vec3 shade(vec3 n, vec3 toEye, vec3 toLight, vec3 light, float power) {
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 h = normalize(toLight + toEye);
    // Schlick's stand-in for pow(x, power): one division instead of a logarithm and an
    // exponential, which the software rasteriser pays for per light and per pixel.
    float x = max(dot(n, h), 0.0);
    float specular = diffuse > 0.0 ? uSmoothness * x / (power - power * x + x) : 0.0;
    return light * (diffuse + specular);
}

// Past a knee the light a lamp gives eases towards a ceiling instead of growing with the
// inverse square: a face a hand's breadth from the flashlight keeps its features. Below the
// knee (the beam from about three metres on) nothing changes.
vec3 nearLimit(vec3 light) {
    const float knee = 1.0;
    const float ceiling = 1.6;
    float m = max(light.r, max(light.g, light.b));
    if (m <= knee) return light;
    float eased = knee + (ceiling - knee) * (1.0 - exp(-(m - knee) / (ceiling - knee)));
    return light * (eased / m);
}

// A soft shoulder instead of a hard clip, so what the limit above leaves over white still
// shows its shading.
vec3 shoulder(vec3 c) {
    const float knee = 0.8;
    vec3 x = max(c - knee, 0.0) / (1.0 - knee);
    return min(c, vec3(knee)) + (1.0 - knee) * x / (1.0 + x);
}

vec3 toSrgb(vec3 c) {
    c = clamp(shoulder(c), 0.0, 1.0);
    vec3 low = c * 12.92;
    vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
    return mix(low, high, step(vec3(0.0031308), c));
}

// Value noise over the plane: smooth blobs a unit apart.
float hash12(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), f.x), mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec2 uv = vUv;
    vec2 metres = vec2(0.0);
    if (uWorldTiling > 0.0) {
        // The picture laid along the face's own plane in world units.
        vec3 a = abs(n);
        metres = a.x >= a.y && a.x >= a.z ? vWorld.zy : (a.y >= a.z ? vWorld.xz : vWorld.xy);
        uv = metres / uWorldTiling;
    }
    vec3 albedo = uColor.rgb * texture(uMainTexture, uv).rgb;
    if (uWorldTiling > 0.0) {
        // Wear that does not repeat with the picture: brighter and darker patches metres
        // across, and dark damp blotches, so a tiled wall or floor shows no grid of repeats.
        float patches = 0.65 * valueNoise(metres / 2.3) + 0.35 * valueNoise(metres / 0.8 + 17.0);
        float damp = smoothstep(0.62, 0.85, valueNoise(metres / 1.6 + 41.0));
        albedo *= mix(0.6, 1.15, patches);
        albedo = mix(albedo, albedo * vec3(0.5, 0.42, 0.32), damp * 0.75);
    }
    vec3 light = uAmbient;
    float power = mix(8.0, 96.0, uSmoothness);
    for (int i = 0; i < SPOT_COUNT; ++i) {
        vec3 d = uSpotPosition[i] - vWorld;
        float dd = dot(d, d);
        vec3 toLight = d * inversesqrt(max(dd, 1e-8));
        float cone = smoothstep(uSpotCone[i].y, uSpotCone[i].z, dot(-toLight, uSpotDirection[i]));
        light += shade(n, toEye, toLight, nearLimit(uSpotColor[i] * cone * falloff(dd, uSpotCone[i].x)), power);
    }
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 d = uPointPosition[i] - vWorld;
        float dd = dot(d, d);
        light += shade(n, toEye, d * inversesqrt(max(dd, 1e-8)), uPointColor[i] * falloff(dd, uPointReach[i]), power);
    }
    vec3 color = albedo * light;
    if (uFog != 0) {
        float f = uFogDensity * length(uCameraPosition - vWorld);
        color = mix(uFogColor, color, exp(-f * f));
    }
    fragColor = vec4(toSrgb(color), 1.0);
}
)";

// Depth alone, laid down before the lit pass so that it shades each pixel once: the same
// position as the lit program's, to the bit.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Depth comes from the interpolated gl_Position, so nothing is computed here. The constant output
// is still a colour with zero alpha, and it reaches the colour buffer unless colour writes are
// masked during this pass.
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// Maps positions from 0..uScreen to clip space without a flip, so y = 0 is the bottom edge: with
// uScreen (800, 600), the point (200, 450) becomes (0.25, 0.75) and then (-0.5, 0.5). The slot
// arrives as a float; adding a half before the truncating int() turns 2.9999 into 3 rather than 2.
// An integer output must be flat, and that also keeps one slot for the whole triangle, so its
// vertices should agree on it.
const char* kGuiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSlot = int(aSlot + 0.5);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// GUI colours blend as authored, in sRGB, like the rest of the screen-space GUI. Each vertex
// names its picture among the draw's (GLSL indexes samplers by constants only, hence the
// cases); the mipmap level is taken from the coordinates before the branch, where every
// pixel of a block still agrees.
const char* kGuiFragment = R"(
in vec2 vUv;
in vec4 vColor;           // per vertex, so pictures in different colours share a draw
flat in int vSlot;
out vec4 fragColor;
uniform sampler2D uTextures[GUI_TEXTURES];
void main() {
    vec2 dx = dFdx(vUv), dy = dFdy(vUv);
    vec4 t;
    switch (vSlot) {
GUI_CASES    }
    fragColor = t * vColor;
}
)";

// Completes kGuiFragment by writing one switch branch for each sampler in uTextures, so the
// branches and the array size both follow kGuiTextures.
std::string guiFragment() {
    std::string cases;
    for (int i = 0; i < kGuiTextures; ++i) {
        const std::string n = std::to_string(i);
        // For i = 0 this writes "case 0: t = textureGrad(uTextures[0], vUv, dx, dy); break;". The
        // last index is written as default instead: with eight textures, slot 7 and any number out
        // of range read uTextures[7], so t has a value on every path.
        cases += std::string(i + 1 < kGuiTextures ? "        case " + n + ":" : "        default:") + " t = textureGrad(uTextures[" + n +
                 "], vUv, dx, dy); break;\n";
    }
    std::string s = kGuiFragment;
    // The 9 is the length of the marker GUI_CASES and must change with it. The marker has to stay
    // in the body: if find came back with npos, replace would throw std::out_of_range. Each case
    // ends in a newline, which puts the closing brace after the marker on its own line.
    s.replace(s.find("GUI_CASES"), 9, cases);
    return s;
}

}  // namespace

// The order of the pieces is fixed: version, precision, defines, body. The same arguments give the
// same text, and the light counts change nothing but two define lines, which the GUI and depth
// bodies do not read.
std::string shaderSource(ShaderProgram program, ShaderStage stage, GlslTarget target, int spots, int points) {
    // GLSL wants #version ahead of everything but blanks and comments, so nothing may be put
    // before this. GLSL ES gives fragment shaders no default float precision and a mediump int,
    // hence the two precision lines; desktop GLSL does not need them.
    std::string s = target == GlslTarget::Gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                               : "#version 330 core\n";
    // The light arrays are declared at their maximum whatever the counts are, so their declared
    // size is the same in each variant of the lit program; only the loops get shorter.
    s += "#define MAX_SPOTS " + std::to_string(kMaxSpotLights) + "\n";
    s += "#define MAX_POINTS " + std::to_string(kMaxPointLights) + "\n";
    // Clamped because the loop indexes arrays of MAX_SPOTS elements: 6 becomes 4 and -1 becomes 0.
    // A count of 0 makes a loop that never runs, and with no point lights either, the surface gets
    // ambient light alone.
    s += "#define SPOT_COUNT " + std::to_string(spots < 0 ? 0 : spots > kMaxSpotLights ? kMaxSpotLights : spots) + "\n";
    s += "#define POINT_COUNT " + std::to_string(points < 0 ? 0 : points > kMaxPointLights ? kMaxPointLights : points) + "\n";
    // Sizes the sampler array from the same constant that guiFragment counts to, so no generated
    // branch can index past its end.
    s += "#define GUI_TEXTURES " + std::to_string(kGuiTextures) + "\n";
    const bool vertex = stage == ShaderStage::Vertex;
    switch (program) {
        case ShaderProgram::Lit: s += vertex ? kLitVertex : kLitFragment; break;
        // guiFragment returns a std::string, so the conditional converts the vertex text to one as
        // well; the fragment text is built anew on each call.
        case ShaderProgram::Gui: s += vertex ? kGuiVertex : guiFragment(); break;
        case ShaderProgram::Depth: s += vertex ? kDepthVertex : kDepthFragment; break;
    }
    return s;
}

}  // namespace eb
