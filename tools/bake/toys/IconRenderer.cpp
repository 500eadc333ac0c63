/*
 * Draws a mesh to an icon on the CPU. Vertices are turned and fitted to a square grid finer than
 * the icon, then triangles are rasterised into per-sample depth, normal and material buffers.
 * Lighting waits until depth is final for the whole grid, because crease lines compare
 * neighbouring depths. The outline spreads the lit colours outwards, so it has to follow the
 * lighting. Last, each block of samples is averaged in linear light and stored as one sRGB pixel
 * with straight alpha.
 */
#include "bake/toys/IconRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace bake {
namespace {

/// Room left around the toy for its outline, as a share of the icon's side.
constexpr float kMargin = 0.05f;
/// The outline's width in icon pixels, and how dark it is against the toy's own colour.
constexpr float kOutlinePixels = 2.0f;
constexpr float kOutlineShade = 0.3f;
/// A step in depth this large, in toy units, between neighbours draws a line on the nearer part's edge.
constexpr float kCreaseDepth = 0.12f;
constexpr float kCreaseShade = 0.55f;

// Lighting: a warm key light from the upper left front, a cool sky and a warm floor bounce.
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.5f, 0.8f, -0.55f));
// The viewer is on the -z side, so a smaller z is nearer; the depth and crease tests rely on the
// same direction.
const glm::vec3 kToViewer(0, 0, -1);
const glm::vec3 kKey(1.0f, 0.93f, 0.82f);
const glm::vec3 kSky(0.42f, 0.47f, 0.58f);
const glm::vec3 kGround(0.28f, 0.24f, 0.21f);
/// Light that wraps past the terminator, so the shaded side is not flat.
constexpr float kWrap = 0.25f;
constexpr float kLeastShininess = 12.0f;
constexpr float kShininessByGloss = 100.0f;
constexpr float kHighlight = 0.75f;
/// Darkening towards the silhouette, for a rounder read.
constexpr float kRim = 0.35f;
constexpr float kRimPower = 3.0f;

// Undoes the sRGB curve so that lighting and averaging work on amounts of light: 128 becomes about
// 0.216, not 0.502.
float ToLinear(std::uint8_t value) {
    const float c = value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToSrgb(float c) {
    // Lights can add up to more than 1; the clamp keeps the result within a byte once it is scaled
    // by 255.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

/// What the rasteriser leaves at each sample, to be lit afterwards.
struct Samples {
    int size;
    // The buffers run in parallel, row by row, and are addressed through Index. Depth starts at
    // infinity so that the first triangle over a sample wins. The constructor sizes the others
    // from `depth`, which must stay declared before them.
    std::vector<float> depth;
    std::vector<glm::vec3> normal;
    std::vector<glm::vec3> albedo;
    std::vector<float> gloss;
    std::vector<glm::vec3> colour;
    std::vector<bool> covered;

    explicit Samples(int s)
        : size(s),
          depth(std::size_t(s) * s, INFINITY),
          normal(depth.size()),
          albedo(depth.size()),
          gloss(depth.size()),
          colour(depth.size()),
          covered(depth.size(), false) {}
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(size) + std::size_t(x); }
};

struct ViewVertex {
    glm::vec3 screen;  ///< x and y in samples from the top left, z in toy units away from the viewer
    glm::vec3 normal;
    glm::vec3 albedo;
    float gloss;
};

// Turns by yaw first and then by pitch, as the rotation multiplied in last acts first on a vertex.
// Only x and y are scaled to the grid: z keeps toy units, so kCreaseDepth means the same at any
// icon size.
std::vector<ViewVertex> Project(const ToyMesh& mesh, const IconView& view, int size) {
    glm::mat4 turn = glm::rotate(glm::mat4(1), -glm::radians(view.pitchDegrees), {1, 0, 0});
    turn = glm::rotate(turn, glm::radians(view.yawDegrees), {0, 1, 0});
    std::vector<ViewVertex> out;
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const auto& v : mesh.vertices) {
        const glm::vec3 p(turn * glm::vec4(v.position[0], v.position[1], v.position[2], 1));
        const glm::vec3 n(turn * glm::vec4(v.normal[0], v.normal[1], v.normal[2], 0));
        low = glm::min(low, glm::vec2(p)), high = glm::max(high, glm::vec2(p));
        out.push_back(
            {p, n, {ToLinear(v.colour[0]), ToLinear(v.colour[1]), ToLinear(v.colour[2])}, v.colour[3] / 255.0f});
    }
    const glm::vec2 extent = high - low;
    // The turned toy's longer side fills 90% of the grid: an extent of 2 on 768 samples gives
    // 345.6 samples a unit. The margin has to hold the outline's 2 pixels; a 256-pixel icon leaves
    // 12.8 a side, one under 40 leaves less than 2.
    const float scale = size * (1 - 2 * kMargin) / std::max(extent.x, extent.y);
    const glm::vec2 centre = (low + high) / 2.0f;
    for (ViewVertex& v : out) {
        v.screen.x = size / 2.0f + (v.screen.x - centre.x) * scale;
        v.screen.y = size / 2.0f - (v.screen.y - centre.y) * scale;
    }
    return out;
}

void Rasterise(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, Samples& samples) {
    const auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const glm::vec2 pa(a.screen), pb(b.screen), pc(c.screen);
    const float area = edge(pa, pb, pc);
    // A triangle seen edge-on covers nothing and would make the divisions below blow up.
    if (std::abs(area) < 1e-8f) return;
    const int x0 = std::max(0, int(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int x1 = std::min(samples.size - 1, int(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int y1 = std::min(samples.size - 1, int(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // Dividing by the signed area makes the weights positive inside for either winding, so
            // no triangle is dropped for facing away. They add up to 1 and, with no perspective,
            // interpolate depth and the other values directly.
            const float wa = edge(pb, pc, p) / area, wb = edge(pc, pa, p) / area, wc = edge(pa, pb, p) / area;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float z = wa * a.screen.z + wb * b.screen.z + wc * c.screen.z;
            const std::size_t i = samples.Index(x, y);
            if (z >= samples.depth[i]) continue;
            samples.depth[i] = z;
            samples.covered[i] = true;
            samples.normal[i] = glm::normalize(wa * a.normal + wb * b.normal + wc * c.normal);
            samples.albedo[i] = wa * a.albedo + wb * b.albedo + wc * c.albedo;
            samples.gloss[i] = wa * a.gloss + wb * b.gloss + wc * c.gloss;
        }
    }
}

glm::vec3 Light(glm::vec3 n, glm::vec3 albedo, float gloss) {
    // Square to the light, 0.25 / 1.25 still leaves 0.2; the light runs out where the dot product
    // reaches -0.25.
    const float diffuse = std::max(0.0f, (glm::dot(n, kToLight) + kWrap) / (1 + kWrap));
    const glm::vec3 ambient = glm::mix(kGround, kSky, n.y * 0.5f + 0.5f);
    const glm::vec3 half = glm::normalize(kToLight + kToViewer);
    const float shininess = kLeastShininess + gloss * kShininessByGloss;
    // Gloss sets both strength and tightness: the exponent runs from 12 to 112, and a gloss of 0
    // gives no highlight.
    const float highlight = gloss * kHighlight * std::pow(std::max(0.0f, glm::dot(n, half)), shininess);
    const float facing = std::max(0.0f, glm::dot(n, kToViewer));
    const float rim = 1 - kRim * std::pow(1 - facing, kRimPower);
    return (albedo * (ambient + kKey * diffuse)) * rim + kKey * highlight;
}

void Shade(Samples& samples, int creaseReach) {
    for (int y = 0; y < samples.size; ++y) {
        for (int x = 0; x < samples.size; ++x) {
            const std::size_t i = samples.Index(x, y);
            if (!samples.covered[i]) continue;
            glm::vec3 colour = Light(samples.normal[i], samples.albedo[i], samples.gloss[i]);
            // A line where a nearer part overlaps this one, as a drawn toy would have.
            const int steps[4][2] = {{creaseReach, 0}, {-creaseReach, 0}, {0, creaseReach}, {0, -creaseReach}};
            for (const auto& step : steps) {
                const int nx = x + step[0], ny = y + step[1];
                if (nx < 0 || ny < 0 || nx >= samples.size || ny >= samples.size) continue;
                // Uncovered neighbours have infinite depth and never count as nearer, so the
                // silhouette is left to Outline. For a sample at depth 1.0, a neighbour at 0.85
                // darkens it and one at 0.9 does not.
                if (samples.depth[samples.Index(nx, ny)] < samples.depth[i] - kCreaseDepth) {
                    colour *= kCreaseShade;
                    break;
                }
            }
            samples.colour[i] = colour;
        }
    }
}

/// Grows the toy by the outline's width, each new sample taking a dark shade of the nearest toy colour. Two passes,
/// across and then down, make a square reach at little cost.
void Outline(Samples& samples, int reach) {
    // The second pass also spreads from samples that the first one added. Those are dark already;
    // shading them again would give 0.3 * 0.3 = 0.09.
    const std::vector<bool> toy = samples.covered;
    for (const glm::ivec2 axis : {glm::ivec2(1, 0), glm::ivec2(0, 1)}) {
        // Each pass reads copies, or a sample just filled would pass its colour on and the outline
        // would outgrow its reach.
        const std::vector<bool> before = samples.covered;
        const std::vector<glm::vec3> colours = samples.colour;
        for (int y = 0; y < samples.size; ++y) {
            for (int x = 0; x < samples.size; ++x) {
                const std::size_t i = samples.Index(x, y);
                for (int d = 1; d <= reach && !samples.covered[i]; ++d) {
                    for (const int sign : {-1, 1}) {
                        const glm::ivec2 p = glm::ivec2(x, y) + axis * (d * sign);
                        if (p.x < 0 || p.y < 0 || p.x >= samples.size || p.y >= samples.size) continue;
                        const std::size_t n = samples.Index(p.x, p.y);
                        if (!before[n] || samples.covered[i]) continue;
                        samples.covered[i] = true;
                        samples.colour[i] = colours[n] * (toy[n] ? kOutlineShade : 1.0f);
                    }
                }
            }
        }
    }
}

}  // namespace

Picture RenderIcon(const ToyMesh& mesh, const IconView& view) {
    const int ss = view.supersample;
    Samples samples(view.size * ss);
    const std::vector<ViewVertex> vertices = Project(mesh, view, samples.size);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Rasterise(vertices[mesh.indices[t]], vertices[mesh.indices[t + 1]], vertices[mesh.indices[t + 2]], samples);
    }
    Shade(samples, ss);
    Outline(samples, int(std::lround(kOutlinePixels * ss)));
    Picture picture(view.size, view.size);
    for (int y = 0; y < view.size; ++y) {
        for (int x = 0; x < view.size; ++x) {
            glm::vec3 sum(0);
            int count = 0;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    const std::size_t i = samples.Index(x * ss + sx, y * ss + sy);
                    if (!samples.covered[i]) continue;
                    sum += samples.colour[i];
                    ++count;
                }
            }
            std::uint8_t* out = picture.At(x, y);
            if (count == 0) continue;
            // Only covered samples count towards the colour, and the share covered goes to alpha:
            // 3 of 9 give 85. Dividing by all 9 would mix black into the edges.
            const glm::vec3 mean = sum / float(count);
            for (int k = 0; k < 3; ++k) out[k] = std::uint8_t(std::lround(ToSrgb(mean[k]) * 255));
            out[3] = std::uint8_t(std::lround(255.0f * count / float(ss * ss)));
        }
    }
    return picture;
}

}  // namespace bake
