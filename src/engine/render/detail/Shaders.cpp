/*
 * Holds the GLSL text of the render passes and builds the variants of those that take compile-time
 * switches. Sources that begin with a version line are complete; the others must go through their
 * builder, which puts the version and the defines in front. Meshes have two routes: lit as they
 * are drawn, or stored as surfaces by kSurfaceFragment and lit afterwards by kMeshResolve, with
 * both sharing kMeshLighting. Stages that work together agree on input locations and on how flags
 * and gloss are packed into one alpha, so a change to one side must be made on the other.
 */
#include "engine/render/detail/Shaders.h"

#include <fmt/format.h>

namespace engine::render::shaders {

// `sameSize` may be set only when the target has the scene's size, because the shader then fetches
// the texel at the pixel's own coordinates instead of filtering at vUv. Bloom is added after edge
// smoothing, so the glow does not affect which edges are found, and the sum is capped at 1.
std::string CompositeFragment(bool smooth, bool bloom, bool sameSize) {
    // The shader body is an argument, not part of the format string, so its braces are copied as
    // they stand. The version line has to come first in the text, ahead of the defines.
    return fmt::format("#version 300 es\n#define SMOOTH {}\n#define BLOOM {}\n#define SAME_SIZE {}\n{}", smooth ? 1 : 0,
                       bloom ? 1 : 0, sameSize ? 1 : 0, kCompositeFragment);
}

namespace {

// The lighting text goes before `main`, as GLSL needs functions and constants declared before they
// are used. Both mesh routes are built here and so get the same shadows, shading and fog.
std::string MeshStage(int shadowTaps, bool fog, const char* main) {
    // `shadowTaps` picks a grid and is not a loop count: 0 leaves shadows out, 1 to 8 gives the
    // four-tap grid, and 9 or more gives the nine-tap one.
    return fmt::format("#version 300 es\n#define SHADOW_TAPS {}\n#define FOG {}\n{}{}", shadowTaps, fog ? 1 : 0,
                       kMeshLighting, main);
}

}  // namespace

// `wrap` is 0 when no quad in the draw is wrapped and 1 when all are; any other value makes the
// shader read the flag for each pixel. QuadDrawer works this out for each draw.
std::string QuadFragment(bool mask, int wrap) {
    return fmt::format("#version 300 es\n#define MASK {}\n#define WRAP {}\n{}", mask ? 1 : 0, wrap, kQuadFragment);
}

// `rows` selects the first pass, along rows, and otherwise the second, down columns. A positive
// `reach` becomes a constant loop bound, while 0 leaves uReach a uniform that the caller must set.
// Both passes need the same reach, since the first writes reach + 1 to mean that nothing was
// found. That count is stored out of 255, so in a normalised target the reach can be at most 254.
std::string OutlineFragment(bool rows, int reach) {
    return fmt::format("#version 300 es\n#define REACH {}\n{}", reach, rows ? kOutlineRowsFragment : kOutlineFragment);
}

// The choice must match the fragment stage: kSurfaceFragment with surfaces, MeshFragment without.
// The two pack the colour's alpha differently and keep the colour in different spaces, so a mixed
// pair would link but read wrong flags and gloss.
std::string MeshVertex(bool surfaces) {
    return fmt::format("#version 300 es\n#define SURFACES {}\n{}", surfaces ? 1 : 0, kMeshVertex);
}

// For drawing meshes straight to the target, where each fragment is lit as it is drawn. It reads
// the packing that MeshVertex(false) writes.
std::string MeshFragment(int shadowTaps, bool fog) {
    return MeshStage(shadowTaps, fog, kMeshForward);
}

// Runs over the whole target after the surface pass and reads its two textures and the depth. The
// normal's alpha tells the cases apart: 0.17 lies between 0 and a third, and 0.5 between a third
// and 1, so rounding in storage does no harm. Where nothing is drawn that alpha must have been
// cleared to 0. A colour alpha of 131 out of 255 gives 131 >> 2 = 32, a gloss of 32/63, and flags
// 131 & 3 = 3.
std::string MeshResolveFragment(int shadowTaps, bool fog) {
    return MeshStage(shadowTaps, fog, kMeshResolve);
}

// The instance flags 2, 4 and 16 are repacked as 1, 2 and 4. With shadow and darkening set and a
// gloss of 0.5, the forward alpha is 4 * 3 + 1 + 0.5 = 13.5. For surfaces, the gloss becomes 32 of
// 63, and (32 * 4 + 3) / 255 is about 0.514; an unlit instance sends -1.514, which
// kSurfaceFragment turns back. For the normal, a column scaled by 2 divides by 4 and then
// multiplies by 2, which leaves the half that an inverse transpose gives.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in uint aFlags;
uniform mat4 uViewProjection;
const uint kReceivesShadow = 2u;
const uint kDepthDarkens = 4u;
const uint kUnlit = 16u;
const float kGamma = 2.2;
out vec3 vNormal;
// The colour, and in its alpha the gloss with the flags that the fragments read above it: software drawing sets
// up every input of every triangle, and the memory it bins them in grows with them, so one input carries both.
flat out vec4 vColour;
// Software drawing shades vertices on one thread and fragments on all of them, so the vertex stage does
// only what it must; the shadow lookup is found per fragment.
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For a rotation times a scale, dividing by the squared column lengths equals the inverse transpose,
    // which keeps normals right when a toy is squashed, at a fraction of the cost.
    mat3 linear = mat3(model);
    vec3 squared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / squared);
#if SURFACES
    // Kept in a texture as it arrives, so it must not be longer than one.
    vNormal = normalize(vNormal);
#endif
    vec3 colour = aColour.rgb * aTint.rgb;
    // The three flags as a whole number of fours above one: the gloss (0 to 1) lies between, so the number is
    // read back whole however the gloss varies across a triangle.
    uint shown = ((aFlags & kReceivesShadow) != 0u ? 1u : 0u) | ((aFlags & kDepthDarkens) != 0u ? 2u : 0u) |
                 ((aFlags & kUnlit) != 0u ? 4u : 0u);
#if SURFACES
    // Surfaces keep the colour as drawn, which eight bits hold without banding; the light pass makes it linear.
    // The alpha is what the surface keeps: six bits of gloss over the shadow and darkening flags, below zero for
    // an unlit instance. A part's gloss and an instance's flags are the same at every corner, so it arrives whole.
    float kept = (floor(aColour.a * 63.0 + 0.5) * 4.0 + float(shown & 3u)) / 255.0;
    vColour = vec4(colour, (shown & 4u) != 0u ? -kept - 1.0 : kept);
#else
    float alpha = 4.0 * float(shown) + 1.0 + aColour.a;
    // Lit colours are lit in linear light. A toy's colour is the same at every corner of a triangle, so
    // converting once for each vertex gives what converting for each fragment would, for far less work.
    vColour = vec4((aFlags & kUnlit) != 0u ? colour : pow(colour, vec3(kGamma)), alpha);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Software drawing runs both sides of every branch for all fragments of a block, so the choices that hold for a
// whole pass (shadow taps, fog) are made when compiling, and one program is built for each combination in use.
const char* const kMeshLighting = R"(
precision highp float;
precision highp sampler2DShadow;
// Where the fragment lies is found again from its place on screen and its depth, rather than carried as an
// input: software drawing sets up and bins every input of every triangle, and this spares a third of that.
uniform mat4 uInverseViewProjection;
uniform vec4 uViewport;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowSoftness;
uniform float uShadowStrength;
uniform vec3 uToLight;
uniform vec3 uKeyColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform float uSpecular;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform float uPileTop;
uniform float uPileDepth;
uniform float uDepthDarkening;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColour;

const uint kReceivesShadow = 1u;
const uint kDepthDarkens = 2u;
const uint kUnlit = 4u;
const float kGamma = 2.2;
const float kWrap = 0.15;

/// The world position of this fragment, from its depth in the window.
vec3 WorldAt(float depth) {
    vec3 device = vec3((gl_FragCoord.xy - uViewport.xy) / uViewport.zw, depth) * 2.0 - 1.0;
    vec4 world = uInverseViewProjection * vec4(device, 1.0);
    return world.xyz / world.w;
}

float Shadow(vec3 world, vec3 n, uint flags) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    if ((flags & kReceivesShadow) == 0u) return 1.0;
    // Moving the lookup along the normal keeps lit faces free of shadow acne.
    vec4 light = uLightViewProjection * vec4(world + n * uNormalOffset, 1.0);
    vec3 vLight = light.xyz / light.w * 0.5 + 0.5;
    if (any(lessThan(vLight, vec3(0.0))) || any(greaterThan(vLight, vec3(1.0)))) return 1.0;
    // Each tap is a bilinear comparison, so a 3x3 grid spaced wider than a texel still gives a smooth edge;
    // the cheaper 2x2 grid spans about as far.
    vec2 spacing = uShadowSoftness * uShadowTexel;
#if SHADOW_TAPS < 9
    vec2 step = spacing * 0.75;
    return 0.25 * (texture(uShadowMap, vec3(vLight.xy + vec2(-step.x, -step.y), vLight.z)) +
                   texture(uShadowMap, vec3(vLight.xy + vec2(step.x, -step.y), vLight.z)) +
                   texture(uShadowMap, vec3(vLight.xy + vec2(-step.x, step.y), vLight.z)) +
                   texture(uShadowMap, vec3(vLight.xy + vec2(step.x, step.y), vLight.z)));
#else
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(uShadowMap, vec3(vLight.xy + vec2(float(x), float(y)) * spacing, vLight.z));
        }
    }
    return sum / 9.0;
#endif
#endif
}

// Rolls bright light off smoothly instead of clipping it, so lit plastic keeps its colour.
vec3 Shoulder(vec3 colour) {
    const float knee = 0.8;
    vec3 over = max(colour - knee, 0.0);
    return min(colour, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

// Fades a finished sRGB colour into the fog by the fragment's distance from the camera.
vec3 Fogged(vec3 world, vec3 srgb) {
#if !FOG
    return srgb;
#else
    float distance = uOrthographic != 0 ? dot(world - uCameraPosition, uCameraForward) : length(world - uCameraPosition);
    float clear = clamp((uFogEnd - distance) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
    return mix(uFogColour, srgb, clear);
#endif
}

/// The finished sRGB colour of a lit surface of linear colour `base` and unit normal `n` at `world`.
vec3 Lit(vec3 world, vec3 base, vec3 n, uint flags, float gloss) {
    vec3 v = uOrthographic != 0 ? -uCameraForward : normalize(uCameraPosition - world);
    vec3 l = uToLight;
    // A little wrap softens the terminator the way thick plastic scatters light.
    float diffuse = clamp((dot(n, l) + kWrap) / (1.0 + kWrap), 0.0, 1.0);
    float lit = diffuse > 0.0 ? mix(1.0 - uShadowStrength, 1.0, Shadow(world, n, flags)) : 1.0;
    vec3 ambient = mix(uGroundColour, uSkyColour, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float power = mix(16.0, 120.0, gloss);
    float specular = pow(max(dot(n, h), 0.0), power) * gloss * uSpecular * (power + 8.0) / 64.0 * step(0.0, diffuse);
    float facing = 1.0 - max(dot(n, v), 0.0);
    facing *= facing;
    float rim = facing * facing * 0.35 * gloss;
    vec3 colour = base * (ambient + uKeyColour * diffuse * lit) + uKeyColour * specular * lit
                + uSkyColour * rim;
    if ((flags & kDepthDarkens) != 0u) {
        float depth = clamp((uPileTop - world.y) / uPileDepth, 0.0, 1.0);
        colour *= 1.0 - depth * uDepthDarkening;
    }
    return Fogged(world, pow(Shoulder(colour), vec3(1.0 / kGamma)));
}
)";

// Undoes the forward packing: an alpha of 13.5 gives floor(12.5 * 0.25 + 0.125) = 3 for the flags
// and 12.5 - 12 = 0.5 for the gloss. The added eighth guards against rounding just below a whole
// number, and even a gloss of 1 reaches only 3.375. Unlit instances skip the lighting but still
// take fog, so the world position is found first. Normals are turned round on back faces so that
// both sides are lit.
const char* const kMeshForward = R"(
in vec3 vNormal;
// Linear for lit instances, as drawn for unlit ones; the alpha packs the flags and the gloss.
flat in vec4 vColour;

void main() {
    vec3 world = WorldAt(gl_FragCoord.z);
    float fours = floor((vColour.a - 1.0) * 0.25 + 0.125);
    uint flags = uint(fours);
    float gloss = clamp(vColour.a - 1.0 - 4.0 * fours, 0.0, 1.0);
    if ((flags & kUnlit) != 0u) {
        fragColour = vec4(Fogged(world, vColour.rgb), 1.0);
        return;
    }
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    fragColour = vec4(Lit(world, vColour.rgb, n, flags, gloss), 1.0);
}
)";

// Lights the surfaces that the surface pass kept, once for each pixel they cover. Software drawing shades whole
// blocks of pixels for every triangle that touches them, so small triangles are shaded many times over; lit here,
// each pixel costs one shading.
const char* const kMeshResolve = R"(
uniform highp sampler2D uDepth;
uniform sampler2D uSurfaceColour;
uniform sampler2D uSurfaceNormal;

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 normal = texelFetch(uSurfaceNormal, at, 0);
    // The normal's alpha: 0 where the pass drew nothing, a third for a lit surface, whole for an unlit one.
    if (normal.a < 0.17) discard;
    vec4 surface = texelFetch(uSurfaceColour, at, 0);
    vec3 world = WorldAt(texelFetch(uDepth, at, 0).r);
    if (normal.a > 0.5) {
        fragColour = vec4(Fogged(world, surface.rgb), 1.0);
        return;
    }
    uint bits = uint(surface.a * 255.0 + 0.5);
    float gloss = float(bits >> 2u) / 63.0;
    vec3 n = normalize(normal.xyz * 2.0 - 1.0);
    fragColour = vec4(Lit(world, pow(surface.rgb, vec3(kGamma)), n, bits & 3u, gloss), 1.0);
}
)";

// What the light pass needs of each visible surface: its colour as drawn, gloss and flags, and its normal.
const char* const kSurfaceFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
flat in vec4 vColour;
layout(location = 0) out vec4 surfaceColour;
layout(location = 1) out vec4 surfaceNormal;
// Software drawing shades whole blocks of pixels for each small triangle, so this stage does as little as it can:
// the normal is kept as it comes, shorter than one between corners, and made whole when it is lit.
void main() {
    bool unlit = vColour.a < 0.0;
    surfaceColour = vec4(vColour.rgb, unlit ? -vColour.a - 1.0 : vColour.a);
    vec3 n = gl_FrontFacing ? vNormal : -vNormal;
    surfaceNormal = vec4(n * 0.5 + 0.5, unlit ? 1.0 : 1.0 / 3.0);
}
)";

// Positions alone are transformed, at the same locations as in kMeshVertex, so the same vertex and
// instance layout serves both. When this fills the shadow map, uViewProjection must hold the
// matrix that the lighting later receives as uLightViewProjection, or the lookups land in the
// wrong place.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// A fragment stage is required even when depth is all that a pass keeps; the white it writes
// matters only if a colour target is bound.
const char* const kEmptyFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// Marks covered pixels with full red, which the outline passes test as red above 0.5. Uncovered
// pixels must therefore be cleared to a lower red.
const char* const kMaskFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColour;
void main() { fragColour = vec4(1.0, 0.0, 0.0, 1.0); }
)";

// The input locations 0 to 4 follow the attribute setup in the QuadDrawer constructor, and the two
// must change together. aGrey carries the flag sum, equal at a quad's four corners, so
// interpolation does not vary it across the quad. With 3, the fragment stage finds wrapping from 3
// > 1.5 and grey from mod(3, 2) = 1.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aGrey;
layout(location = 4) in vec2 aUv1;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColour;
out float vGrey;
out vec2 vUv1;
out vec2 vPlace;
void main() {
    // Where the corner stands before the transform: world units in a world pass, for the clip rectangle.
    vPlace = aPosition.xy;
    vUv = aUv;
    vUv1 = aUv1;
    vColour = aColour;
    vGrey = aGrey;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Software drawing reads every texture of both sides of a branch for every pixel, so whether a draw has a mask
// and whether its quads are wrapped is built into the stage: most draws read one texture, not three.
const char* const kQuadFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColour;
in float vGrey;
in vec2 vUv1;
in vec2 vPlace;
uniform sampler2D uTexture;
uniform sampler2D uMask;
uniform float uAlphaCutoff;
// Lowest x, lowest y, highest x, highest y, in the space of the corners.
uniform vec4 _ClipRect;
uniform float _UseClipRect;
out vec4 fragColour;
void main() {
    // The flags: 1 grey, 2 wrapped. A wrapped texture is read at the fraction, with the unwrapped slope so that no
    // seam shows where the fraction jumps.
#if WRAP == 0
    vec4 texel = texture(uTexture, vUv);
#elif WRAP == 1
    vec4 texel = textureGrad(uTexture, fract(vUv), dFdx(vUv), dFdy(vUv));
#else
    bool wrap = vGrey > 1.5;
    vec4 texel = wrap ? textureGrad(uTexture, fract(vUv), dFdx(vUv), dFdy(vUv)) : texture(uTexture, vUv);
#endif
    vec4 colour = texel * vColour;
#if MASK
    colour.a *= texture(uMask, vUv1).a;
#endif
    // After the texture reads, whose slopes need the whole quad of pixels.
    if (_UseClipRect > 0.5 && (vPlace.x < _ClipRect.x || vPlace.y < _ClipRect.y || vPlace.x > _ClipRect.z ||
                               vPlace.y > _ClipRect.w)) discard;
    if (colour.a < uAlphaCutoff) discard;
    if (mod(vGrey, 2.0) > 0.5) colour.rgb = vec3(dot(colour.rgb, vec3(0.299, 0.587, 0.114)));
    fragColour = colour;
}
)";

// Needs no vertex buffer, just a draw of three vertices. Indices 0, 1 and 2 give the corners (0,
// 0), (2, 0) and (0, 2), which land at (-1, -1), (3, -1) and (-1, 3). The part on screen then has
// vUv from 0 to 1, with no diagonal seam.
const char* const kFullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The outline is the band of pixels within the width of the selection mask, found by an exact distance search
// in two passes: along rows, then down columns over what the rows found. Each pixel reads a short line of texels
// twice, rather than rays in every direction.
const char* const kOutlineRowsFragment = R"(
precision highp float;
uniform sampler2D uMask;
#if REACH > 0
const int uReach = REACH;
#else
uniform int uReach;
#endif
out vec4 fragColour;
void main() {
    ivec2 size = textureSize(uMask, 0);
    ivec2 at = ivec2(gl_FragCoord.xy);
    // Texel distance to the nearest covered texel of the row, as a count out of 255; past the reach, reach + 1.
    float nearest = float(uReach + 1);
    for (int dx = -uReach; dx <= uReach; ++dx) {
        int x = clamp(at.x + dx, 0, size.x - 1);
        if (texelFetch(uMask, ivec2(x, at.y), 0).r > 0.5) nearest = min(nearest, abs(float(dx)));
    }
    fragColour = vec4(nearest / 255.0, 0.0, 0.0, 1.0);
}
)";

// Joins each row's distance with the step down the column: 3 across and 4 down make 5, and a width
// of 4.5 then gives an alpha of 4.5 + 1 - 5 = 0.5. The reach must be no less than uWidth, or
// pixels far from the mask would be tinted too. Clamping at the border just reads the edge row
// again at a greater distance, so it cannot shorten the result. Pixels under the mask are
// discarded, which leaves the selected object itself unpainted.
const char* const kOutlineFragment = R"(
precision highp float;
uniform sampler2D uMask;
uniform sampler2D uRows;
#if REACH > 0
const int uReach = REACH;
#else
uniform int uReach;
#endif
uniform float uWidth;
uniform vec4 uColour;
out vec4 fragColour;
void main() {
    ivec2 size = textureSize(uMask, 0);
    ivec2 at = ivec2(gl_FragCoord.xy);
    if (texelFetch(uMask, at, 0).r > 0.5) discard;
    float nearest = float(uReach + 1);
    for (int dy = -uReach; dy <= uReach; ++dy) {
        int y = clamp(at.y + dy, 0, size.y - 1);
        float across = texelFetch(uRows, ivec2(at.x, y), 0).r * 255.0;
        nearest = min(nearest, length(vec2(across, float(dy))));
    }
    // A soft outer edge one pixel wide.
    float alpha = clamp(uWidth + 1.0 - nearest, 0.0, 1.0);
    if (alpha <= 0.0) discard;
    fragColour = vec4(uColour.rgb, uColour.a * alpha);
}
)";

// Keeps the light above the threshold, rising smoothly from 0 rather than cutting in: a brightness
// of 0.9 with a threshold of 0.8 keeps 0.1 / 0.2 = half the colour. Scaling the whole colour keeps
// its hue, and the floor of 0.001 avoids dividing by zero when the threshold is 1.
const char* const kBrightFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uThreshold;
out vec4 fragColour;
void main() {
    vec3 colour = texture(uScene, vUv).rgb;
    float brightness = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    float spill = max(brightness - uThreshold, 0.0) / max(1.0 - uThreshold, 0.001);
    fragColour = vec4(colour * spill, 1.0);
}
)";

// Blurs along one axis, so a full blur takes two draws, with uStep set to one texel across and
// then one down. The source needs linear filtering: a read at 1.3846 texels mixes texels 1 and 2
// in the ratio of their own weights, and the one at 3.2308 does the same for 3 and 4. The weights
// add up to 1, so the overall brightness is kept.
const char* const kBlurFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColour;
void main() {
    // Nine-tap Gaussian folded into five bilinear taps.
    vec3 sum = texture(uSource, vUv).rgb * 0.2270270;
    sum += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    sum += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    fragColour = vec4(sum, 1.0);
}
)";

// Built with SMOOTH and BLOOM set, as the mesh stage is, so that a pass runs only the work it uses.
const char* const kCompositeFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uIntensity;
uniform vec2 uTexel;
out vec4 fragColour;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kReduceMultiply = 1.0 / 8.0;
const float kReduceLeast = 1.0 / 128.0;
const float kSpanMost = 8.0;

// A texel of the scene at a whole-texel offset from this pixel's own. Drawn at the scene's size, each pixel sits
// on a texel centre, where a filtered read gives the texel itself, so the texel is read as it is, which software
// drawing does for a fraction of the cost of filtering; the edge is clamped as the sampler would.
vec3 Near(ivec2 offset) {
#if SAME_SIZE
    ivec2 last = textureSize(uScene, 0) - 1;
    return texelFetch(uScene, clamp(ivec2(gl_FragCoord.xy) + offset, ivec2(0), last), 0).rgb;
#else
    return texture(uScene, vUv + vec2(offset) * uTexel).rgb;
#endif
}

// Edge smoothing for pictures drawn without multisampling: blends along the edge that the luma gradient of
// the four diagonal neighbours shows, and keeps the narrower blend when the wider one overshoots.
vec3 SmoothEdges() {
    vec3 middle = Near(ivec2(0));
    float nw = dot(Near(ivec2(-1, -1)), kLuma);
    float ne = dot(Near(ivec2(1, -1)), kLuma);
    float sw = dot(Near(ivec2(-1, 1)), kLuma);
    float se = dot(Near(ivec2(1, 1)), kLuma);
    float m = dot(middle, kLuma);
    float least = min(m, min(min(nw, ne), min(sw, se)));
    float most = max(m, max(max(nw, ne), max(sw, se)));
    vec2 direction = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.25 * kReduceMultiply, kReduceLeast);
    float scale = 1.0 / (min(abs(direction.x), abs(direction.y)) + reduce);
    direction = clamp(direction * scale, -kSpanMost, kSpanMost) * uTexel;
    vec3 narrow = 0.5 * (texture(uScene, vUv + direction * (1.0 / 3.0 - 0.5)).rgb +
                         texture(uScene, vUv + direction * (2.0 / 3.0 - 0.5)).rgb);
    vec3 wide = narrow * 0.5 + 0.25 * (texture(uScene, vUv - direction * 0.5).rgb +
                                       texture(uScene, vUv + direction * 0.5).rgb);
    float wideLuma = dot(wide, kLuma);
    return (wideLuma < least || wideLuma > most) ? narrow : wide;
}

void main() {
#if SMOOTH
    vec3 colour = SmoothEdges();
#else
    vec3 colour = Near(ivec2(0));
#endif
#if BLOOM
    colour += texture(uBloom, vUv).rgb * uIntensity;
#endif
    fragColour = vec4(min(colour, vec3(1.0)), 1.0);
}
)";

}  // namespace engine::render::shaders
