#include "bake/themes/ThemePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake {
namespace {

using glm::vec3;

constexpr float kTex = float(kBottomSize);
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSqrt2 = std::numbers::sqrt2_v<float>;
/// Half the width, in pixels, over which an edge fades.
constexpr float kSoft = 0.75f;

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

/// A number from 0 to 1 that depends only on its arguments.
float Random(std::uint32_t seed, int a, int b = 0, int c = 0) {
    std::uint32_t h = Mix(seed * 0x9e3779b9u + 0x632be5abu);
    h = Mix(h ^ std::uint32_t(a));
    h = Mix(h ^ (std::uint32_t(b) * 0x85ebca6bu));
    h = Mix(h ^ (std::uint32_t(c) * 0xc2b2ae35u));
    return float(h >> 8) / float(1u << 24);
}

int Wrap(int i, int n) {
    return ((i % n) + n) % n;
}
float WrapF(float x, float n) {
    return x - n * std::floor(x / n);
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// Coverage of a shape from its distance, positive inside, in pixels.
float Cover(float inside) {
    return Smooth(-kSoft, kSoft, inside);
}

/// Value noise over a lattice of px by py cells that tiles over the texture. u and v go from 0 to 1.
float Noise(float u, float v, int px, int py, std::uint32_t seed) {
    const float x = WrapF(u, 1) * float(px), y = WrapF(v, 1) * float(py);
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = Smooth(0, 1, x - float(ix)), fy = Smooth(0, 1, y - float(iy));
    const auto at = [&](int i, int j) { return Random(seed, Wrap(i, px), Wrap(j, py), 7); };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

/// Three octaves of noise, from 0 to 1.
float Fbm(float u, float v, int px, int py, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < 3; ++octave) {
        sum += amplitude * Noise(u, v, px << octave, py << octave, seed + std::uint32_t(octave) * 31u);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

vec3 Lerp(vec3 a, vec3 b, float t) {
    return a + (b - a) * t;
}

/// How many repeats of about `size` pixels span the texture; even when colours alternate between repeats.
int Repeats(float size, bool even) {
    int n = std::max(1, int(std::lround(kTex / size)));
    if (even && n % 2 == 1) n += 1;
    return n;
}

/// Signed distance, in pixels, from a band [0, width) of a repeating coordinate: positive inside.
float BandDistance(float local, float period, float width) {
    if (local < width) return std::min(local, width - local);
    return -std::min(local - width, period - local);
}

class BottomPainter {
public:
    BottomPainter(const ThemeSource& theme, int originX, int originY)
        : p_(theme.pattern), c_(PaletteOf(theme.palette)), seed_(theme.pattern.seed), ox_(originX), oy_(originY) {}

    Picture Paint() {
        image_.assign(std::size_t(kBottomSize) * kBottomSize, c_.ground);
        for (int y = 0; y < kBottomSize; ++y) {
            for (int x = 0; x < kBottomSize; ++x)
                At(x + ox_, y + oy_) = Pixel(float(x + ox_) + 0.5f, float(y + oy_) + 0.5f);
        }
        if (p_.kind == PatternKind::Grass) Blades();
        if (p_.kind == PatternKind::Sprinkles) Sprinkles();
        Flecks();
        Picture picture(kBottomSize, kBottomSize);
        for (int y = 0; y < kBottomSize; ++y) {
            for (int x = 0; x < kBottomSize; ++x) {
                const int wx = Wrap(x + ox_, kBottomSize), wy = Wrap(y + oy_, kBottomSize);
                const float u = (float(x + ox_) + 0.5f) / kTex, v = (float(y + oy_) + 0.5f) / kTex;
                const float mottle = 1 + p_.mottle * 0.5f * (Fbm(u, v, 4, 4, seed_ + 101) - 0.5f);
                const float grain = p_.grain * 0.5f * (Random(seed_ + 202, wx, wy) - 0.5f);
                const vec3 colour = Lerp(c_.ground, At(wx, wy), p_.contrast) * mottle + grain;
                std::uint8_t* out = picture.At(x, y);
                for (int i = 0; i < 3; ++i) out[i] = std::uint8_t(std::lround(std::clamp(colour[i], 0.0f, 1.0f) * 255));
                out[3] = 255;
            }
        }
        return picture;
    }

private:
    vec3& At(int x, int y) { return image_[std::size_t(Wrap(y, kBottomSize)) * kBottomSize + Wrap(x, kBottomSize)]; }

    vec3 Colour(std::size_t i) const { return c_.all[i % c_.all.size()]; }

    vec3 Pixel(float x, float y) const {
        switch (p_.kind) {
            case PatternKind::Stripes:
                return Stripes(x, y);
            case PatternKind::Checks:
                return Checks(x, y);
            case PatternKind::Gingham:
                return Gingham(x, y);
            case PatternKind::Dots:
                return Dots(x, y);
            case PatternKind::Diamonds:
                return Diamonds(x, y);
            case PatternKind::Waves:
                return Waves(x, y);
            case PatternKind::Tiles:
            case PatternKind::Planks:
            case PatternKind::Patchwork:
                return Tiles(x, y);
            case PatternKind::Grass:
                return GrassGround(x, y);
            case PatternKind::Sand:
                return Sand(x, y);
            case PatternKind::Ice:
                return Ice(x, y);
            case PatternKind::Sprinkles:
                return c_.ground;
            case PatternKind::Tatami:
                return Tatami(x, y);
            case PatternKind::Weave:
                return Weave(x, y);
        }
        return c_.ground;
    }

    /// Bands across x (or x + y): the pattern colour and the accent by turns.
    vec3 Stripes(float x, float y) const {
        const int n = Repeats(p_.size, true);
        const float period = kTex / float(n);
        const float t = p_.diagonal ? x + y : x;
        const float scale = p_.diagonal ? 1 / kSqrt2 : 1;
        const float local = WrapF(t, period);
        const float inside = BandDistance(local, period, p_.width * period) * scale;
        const int band = int(std::floor(t / period));
        return Lerp(c_.ground, band % 2 == 0 ? c_.pattern : c_.accent, Cover(inside));
    }

    vec3 Checks(float x, float y) const {
        const int n = Repeats(p_.size, true);
        const float cell = kTex / float(n);
        float a = x, b = y;
        float scale = 1;
        if (p_.diagonal) {
            a = x + y;
            b = x - y + 2 * kTex;
            scale = 1 / kSqrt2;
        }
        // A signed distance to the nearest edge, positive in even squares, along each axis.
        const auto side = [&](float t) {
            const float local = WrapF(t, 2 * cell);
            return std::clamp(BandDistance(local, 2 * cell, cell) * scale / kSoft, -1.0f, 1.0f);
        };
        const float w = 0.5f - 0.5f * side(a) * side(b);
        return Lerp(c_.ground, c_.pattern, w);
    }

    /// Two sets of see-through bands: where they cross the colour is full.
    vec3 Gingham(float x, float y) const {
        const int n = Repeats(p_.size, false);
        const float period = kTex / float(n);
        const float width = p_.width * period;
        const float sx = Cover(BandDistance(WrapF(x, period), period, width));
        const float sy = Cover(BandDistance(WrapF(y, period), period, width));
        // A fine twill so the cloth reads as cloth.
        const float twill = 0.5f + 0.5f * std::sin((x + y) * kPi / 2);
        const float cross = sx * sy;
        vec3 colour = Lerp(c_.ground, c_.pattern, 0.5f * (sx + sy));
        colour = Lerp(colour, c_.accent, 0.12f * twill * (sx + sy - cross));
        return colour;
    }

    /// Round dots on rows that are shifted by half a step by turns, each with a soft highlight.
    vec3 Dots(float x, float y) const {
        const int n = Repeats(p_.size, true);
        const float cell = kTex / float(n);
        const float radius = 0.5f * p_.width * cell;
        const int row = int(std::floor(y / cell));
        float best = 1e9f;
        float bestDx = 0, bestDy = 0;
        int bestI = 0, bestJ = 0;
        for (int j = row - 1; j <= row + 1; ++j) {
            const float shift = Wrap(j, 2) == 1 ? 0.5f * cell : 0.0f;
            const int column = int(std::floor((x - shift) / cell));
            for (int i = column - 1; i <= column + 1; ++i) {
                const float cx = (float(i) + 0.5f) * cell + shift, cy = (float(j) + 0.5f) * cell;
                const float d = std::hypot(x - cx, y - cy);
                if (d < best) {
                    best = d;
                    bestDx = x - cx;
                    bestDy = y - cy;
                    bestI = Wrap(i, n);
                    bestJ = Wrap(j, n);
                }
            }
        }
        const std::size_t pick =
            c_.all.size() <= 2 ? std::size_t(bestI + bestJ) : std::size_t(Random(seed_, bestI, bestJ) * 1000);
        vec3 dot = Colour(pick);
        const float light = std::max(0.0f, 1 - std::hypot(bestDx + 0.35f * radius, bestDy + 0.35f * radius) / radius);
        dot = Lerp(dot, vec3(1), 0.3f * light * light);
        // A faint shadow under each dot.
        const float shadow = Cover(radius - std::hypot(bestDx - 1.5f, bestDy - 2.5f)) * 0.08f;
        const vec3 ground = c_.ground * (1 - shadow);
        return Lerp(ground, dot, Cover(radius - best));
    }

    /// Quilted padding: diagonal seams, puffed between them, with a button where they cross.
    vec3 Diamonds(float x, float y) const {
        const int n = Repeats(p_.size, false);
        const float cell = kTex / float(n);
        const float a = WrapF(x + y, cell), b = WrapF(x - y, cell);
        const float da = std::min(a, cell - a) / kSqrt2, db = std::min(b, cell - b) / kSqrt2;
        const float seam = std::min(da, db);
        const float puff = std::sqrt(std::clamp(seam / (cell / (2 * kSqrt2)), 0.0f, 1.0f));
        vec3 colour = c_.ground * (0.86f + 0.18f * puff);
        colour = Lerp(colour, c_.pattern, Cover(0.5f * p_.width * cell - seam));
        const float button = std::hypot(da, db);
        return Lerp(colour, c_.accent, Cover(p_.gap - button));
    }

    /// Wavy bands across y, by turns in the pattern colour and the accent.
    vec3 Waves(float x, float y) const {
        const int n = Repeats(p_.size, true);
        const float period = kTex / float(n);
        const int waves = std::max(1, int(std::lround(float(n) / (2 * p_.aspect))));
        const float amplitude = 0.3f * period;
        const float t = y + amplitude * std::sin(2 * kPi * float(waves) * x / kTex);
        // The bands' slope makes their edges look thinner than they are.
        const float slope = amplitude * 2 * kPi * float(waves) / kTex * std::cos(2 * kPi * float(waves) * x / kTex);
        const float local = WrapF(t, period);
        const float inside = BandDistance(local, period, p_.width * period) / std::sqrt(1 + slope * slope);
        const int band = int(std::floor(t / period));
        const vec3 colour = Wrap(band, 2) == 0 ? c_.pattern : c_.accent;
        return Lerp(c_.ground, colour, Cover(inside));
    }

    /// Tiles, bricks, planks and patches in rows, with gaps in the pattern colour.
    vec3 Tiles(float x, float y) const {
        const int rows = Repeats(p_.size, false);
        const float h = kTex / float(rows);
        const int columns = std::max(1, int(std::lround(kTex / (h * p_.aspect))));
        const float w = kTex / float(columns);
        const int row = Wrap(int(std::floor(y / h)), rows);
        const float shift =
            p_.kind == PatternKind::Planks ? Random(seed_, row, 0, 3) * w : float(row) * Offset(rows) * w;
        const float sx = x - shift;
        const int column = Wrap(int(std::floor(sx / w)), columns);
        const float lx = WrapF(sx, w), ly = WrapF(y, h);
        const float toEdge = std::min(std::min(lx, w - lx), std::min(ly, h - ly)) - 0.5f * p_.gap;
        const float variation = Random(seed_, column, row, 1) - 0.5f;
        vec3 face = c_.ground;
        if (p_.kind == PatternKind::Patchwork) {
            face = Random(seed_, column, row, 2) < 0.25f ? c_.ground
                                                         : Colour(std::size_t(Random(seed_, column, row, 5) * 1000));
            // Every other patch is printed with small dots.
            if ((column + row) % 2 == 1) {
                const float step = 12;
                const float dx = WrapF(lx, step) - step / 2,
                            dy = WrapF(ly + (std::fmod(std::floor(lx / step), 2) * step / 2), step) - step / 2;
                face = Lerp(face, Lerp(face, vec3(1), 0.5f), Cover(2.2f - std::hypot(dx, dy)));
            }
            // Running stitches just inside the seam.
            const float along = (std::min(ly, h - ly) < std::min(lx, w - lx)) ? lx : ly;
            const float stitchLine = std::abs(toEdge - 5);
            if (WrapF(along, 9) < 5) face = Lerp(face, c_.accent, 0.8f * Cover(0.9f - stitchLine));
        } else {
            face = face * (1 + 0.12f * variation);
        }
        if (p_.kind == PatternKind::Planks) {
            // Wood grain: noise stretched along the plank, moved per plank.
            const float u = x / kTex, v = y / kTex + Random(seed_, column, row, 4);
            const float grain = Fbm(u, v, 2, 48, seed_ + 11);
            const float rings = 0.5f + 0.5f * std::sin(grain * 40);
            face = Lerp(face, c_.accent, 0.35f * rings * rings);
        }
        // A slight bevel: lit from the top left.
        const float bevel = 4;
        const float top = 1 - Smooth(0, bevel, std::min(lx, ly) - 0.5f * p_.gap);
        const float bottom = 1 - Smooth(0, bevel, std::min(w - lx, h - ly) - 0.5f * p_.gap);
        face = face * (1 + 0.07f * top - 0.07f * bottom);
        return Lerp(c_.pattern, face, Cover(toEdge));
    }

    /// The rows' shift, rounded so that the rows come round to where they began.
    float Offset(int rows) const { return std::round(p_.offset * float(rows)) / float(rows); }

    vec3 GrassGround(float x, float y) const {
        const float patches = Fbm(x / kTex, y / kTex, 4, 4, seed_ + 5);
        return Lerp(c_.ground, c_.pattern, 0.5f * Smooth(0.35f, 0.75f, patches));
    }

    /// Sand with soft dunes, wind ripples and a few bright specks.
    vec3 Sand(float x, float y) const {
        const float u = x / kTex, v = y / kTex;
        const float dunes = Fbm(u, v, 3, 3, seed_ + 3);
        vec3 colour = Lerp(c_.ground, c_.pattern, 0.6f * Smooth(0.3f, 0.8f, dunes));
        const int n = Repeats(p_.size, false);
        const float phase =
            2 * kPi * (float(n) * v + 0.6f * Fbm(u, v, 2, 2, seed_ + 4) + 0.1f * std::sin(2 * kPi * 2 * u));
        const float ripple = std::sin(phase);
        colour = colour * (1 + 0.05f * ripple + 0.04f * std::pow(std::max(0.0f, ripple), 6.0f));
        const int bx = Wrap(int(x), kBottomSize) / 2, by = Wrap(int(y), kBottomSize) / 2;
        if (Random(seed_ + 9, bx, by) < p_.density / 1024) colour = Lerp(colour, c_.accent, 0.7f);
        return colour;
    }

    /// Distance, in pixels, to the nearest crack of a tiled cell pattern, and the pair of cells it divides.
    float Crack(float x, float y, int n, std::uint32_t seed) const {
        const float cell = kTex / float(n);
        const int ci = int(std::floor(x / cell)), cj = int(std::floor(y / cell));
        float f1 = 1e9f, f2 = 1e9f;
        int id1 = 0, id2 = 0;
        for (int j = cj - 1; j <= cj + 1; ++j) {
            for (int i = ci - 1; i <= ci + 1; ++i) {
                const int wi = Wrap(i, n), wj = Wrap(j, n);
                const float px = (float(i) + 0.15f + 0.7f * Random(seed, wi, wj, 1)) * cell;
                const float py = (float(j) + 0.15f + 0.7f * Random(seed, wi, wj, 2)) * cell;
                const float d = std::hypot(x - px, y - py);
                const int id = wj * n + wi;
                if (d < f1) {
                    f2 = f1;
                    id2 = id1;
                    f1 = d;
                    id1 = id;
                } else if (d < f2) {
                    f2 = d;
                    id2 = id;
                }
            }
        }
        // Only some borders between cells have cracked.
        if (Random(seed, std::min(id1, id2), std::max(id1, id2), 3) > 0.6f) return 1e9f;
        return 0.5f * (f2 - f1);
    }

    /// Frozen water: deep blue under the surface, white cracks and a few sparkles.
    vec3 Ice(float x, float y) const {
        const float u = x / kTex, v = y / kTex;
        vec3 colour = Lerp(c_.ground, c_.accent, 0.7f * Smooth(0.35f, 0.8f, Fbm(u, v, 3, 3, seed_ + 2)));
        // Long soft sheen across the surface.
        colour = colour * (1 + 0.05f * std::sin(2 * kPi * 3 * (u + v) + 2 * Fbm(u, v, 2, 2, seed_ + 8)));
        const int n = Repeats(p_.size, false);
        const float wobble = 6 * (Fbm(u, v, 8, 8, seed_ + 6) - 0.5f);
        const float big = Crack(x + wobble, y - wobble, n, seed_ + 20);
        const float small = Crack(x - wobble, y + wobble, 2 * n, seed_ + 40);
        colour = Lerp(colour, c_.pattern, 0.45f * Cover(0.5f * p_.gap - small) + 0.85f * Cover(p_.gap - big));
        // A faint frosty halo beside the big cracks.
        colour = Lerp(colour, c_.pattern, 0.15f * (1 - Smooth(0, 8, big)));
        if (Random(seed_ + 13, Wrap(int(x), kBottomSize), Wrap(int(y), kBottomSize)) < p_.density / 4096)
            colour = Lerp(colour, vec3(1), 0.8f);
        return colour;
    }

    /// Mats of two squares, in pairs that lie across each other by turns, with borders along their long sides.
    vec3 Tatami(float x, float y) const {
        const int n = Repeats(p_.size, true);
        const float block = kTex / float(n);
        const int bi = int(std::floor(x / block)), bj = int(std::floor(y / block));
        const bool across = Wrap(bi + bj, 2) == 0;
        const float lx = WrapF(x, block), ly = WrapF(y, block);
        // along: the coordinate along the mat's long side; short: across it, within one mat.
        const float half = block / 2;
        const float along = across ? lx : ly;
        const float short_ = WrapF(across ? ly : lx, half);
        const float rush = 0.5f + 0.5f * std::sin(short_ * 2 * kPi / 3.0f);
        const float warp = 0.5f + 0.5f * std::sin(along * 2 * kPi / 14.0f);
        vec3 colour = c_.ground * (0.94f + 0.06f * rush) * (0.98f + 0.02f * warp);
        colour = Lerp(colour, c_.accent, 0.15f * Fbm(x / kTex, y / kTex, 16, 16, seed_));
        const float border = p_.width * half;
        const float toLong = std::min(short_, half - short_);
        colour = Lerp(colour, c_.pattern, Cover(border - toLong));
        // A dark line where two mats meet.
        const float toShort = std::min(along, block - along);
        const float seam = std::min(toLong, toShort) - 0.5f * p_.gap;
        return Lerp(colour * 0.7f, colour, Cover(seam));
    }

    /// Basket weave: squares of threads, across and along by turns.
    vec3 Weave(float x, float y) const {
        const int n = Repeats(p_.size, true);
        const float cell = kTex / float(n);
        const int bi = int(std::floor(x / cell)), bj = int(std::floor(y / cell));
        const bool across = Wrap(bi + bj, 2) == 0;
        const float threads = std::max(1.0f, std::round(p_.width * 8));
        const float t = WrapF(across ? y : x, cell) / cell * threads;
        const float round = std::sin(kPi * WrapF(t, 1));
        const float fuzz = Fbm(x / kTex, y / kTex, 64, 64, seed_ + 1);
        const vec3 thread = across ? c_.ground : Lerp(c_.ground, c_.pattern, 0.6f);
        vec3 colour = thread * (0.8f + 0.2f * round + 0.08f * (fuzz - 0.5f));
        // A large faint lattice in the accent, so the carpet has a design.
        const float big = kTex / float(std::max(1, n / 4));
        const float a = WrapF(x + y, big), b = WrapF(x - y, big);
        const float line = std::min(std::min(a, big - a), std::min(b, big - b)) / kSqrt2;
        return Lerp(colour, c_.accent, 0.6f * Cover(p_.gap - line));
    }

    /// Draws a soft capsule from (x0, y0) to (x1, y1) whose half width shrinks from r0 to r1, wrapping round.
    void Stroke(float x0, float y0, float x1, float y1, float r0, float r1, vec3 colour, float alpha, bool shadeBase) {
        const float minX = std::min(x0, x1) - r0 - 2, maxX = std::max(x0, x1) + r0 + 2;
        const float minY = std::min(y0, y1) - r0 - 2, maxY = std::max(y0, y1) + r0 + 2;
        const float dx = x1 - x0, dy = y1 - y0;
        const float length2 = std::max(1e-6f, dx * dx + dy * dy);
        for (int py = int(std::floor(minY)); py <= int(std::ceil(maxY)); ++py) {
            for (int px = int(std::floor(minX)); px <= int(std::ceil(maxX)); ++px) {
                const float cx = float(px) + 0.5f, cy = float(py) + 0.5f;
                const float t = std::clamp(((cx - x0) * dx + (cy - y0) * dy) / length2, 0.0f, 1.0f);
                const float d = std::hypot(cx - (x0 + t * dx), cy - (y0 + t * dy));
                const float cover = Cover(r0 + (r1 - r0) * t - d) * alpha;
                if (cover <= 0) continue;
                const vec3 shade = shadeBase ? colour * (0.75f + 0.35f * t) : colour;
                vec3& pixel = At(px, py);
                pixel = Lerp(pixel, shade, cover);
            }
        }
    }

    void Blades() {
        const int count = int(p_.density * (kTex / 64) * (kTex / 64));
        for (int i = 0; i < count; ++i) {
            const float x = Random(seed_, i, 1) * kTex, y = Random(seed_, i, 2) * kTex;
            const float length = p_.size * (0.6f + 0.4f * Random(seed_, i, 3));
            const float lean = (Random(seed_, i, 4) - 0.5f) * 0.9f;
            const vec3 colour = Lerp(c_.pattern, c_.accent, Random(seed_, i, 5)) * (0.9f + 0.2f * Random(seed_, i, 6));
            Stroke(x, y, x + std::sin(lean) * length, y - std::cos(lean) * length, 0.5f * p_.width * 6, 0.2f, colour,
                   0.9f, true);
        }
    }

    void Sprinkles() {
        const int count = int(p_.density * (kTex / 64) * (kTex / 64));
        const float length = p_.size, radius = 0.5f * p_.width * p_.size;
        for (int i = 0; i < count; ++i) {
            const float x = Random(seed_, i, 1) * kTex, y = Random(seed_, i, 2) * kTex;
            const float angle = Random(seed_, i, 3) * kPi;
            const float hx = 0.5f * length * std::cos(angle), hy = 0.5f * length * std::sin(angle);
            const vec3 colour = Colour(std::size_t(Random(seed_, i, 4) * 1000));
            Stroke(x - hx + 1, y - hy + 2, x + hx + 1, y + hy + 2, radius, radius, c_.ground * 0.8f, 0.35f, false);
            Stroke(x - hx, y - hy, x + hx, y + hy, radius, radius, colour, 1, false);
            Stroke(x - hx * 0.6f - 0.3f * radius, y - hy * 0.6f - 0.3f * radius, x + hx * 0.6f - 0.3f * radius,
                   y + hy * 0.6f - 0.3f * radius, 0.3f * radius, 0.3f * radius, Lerp(colour, vec3(1), 0.5f), 0.5f,
                   false);
        }
    }

    /// Small round specks in the accent, over any pattern.
    void Flecks() {
        const int count = int(p_.flecks * (kTex / 64) * (kTex / 64));
        for (int i = 0; i < count; ++i) {
            const float x = Random(seed_ + 77, i, 1) * kTex, y = Random(seed_ + 77, i, 2) * kTex;
            const vec3 colour = Lerp(c_.accent, c_.pattern, Random(seed_ + 77, i, 3));
            Stroke(x, y, x + 0.5f, y + 0.3f, 0.6f + 0.6f * Random(seed_ + 77, i, 4), 0.6f, colour, 0.8f, false);
        }
    }

    const PatternSource& p_;
    ThemePalette c_;
    std::uint32_t seed_;
    /// Where the painted picture starts in the pattern: a seamless pattern only turns round.
    int ox_, oy_;
    /// Indexed by the position in the pattern, wrapped.
    std::vector<vec3> image_;
};

/// Signed distance to a rounded square filling the cell but for a margin, negative inside.
float CellDistance(float x, float y, float margin, float radius) {
    const float half = 0.5f * float(kCellSize) - margin;
    const float qx = std::abs(x - 0.5f * float(kCellSize)) - (half - radius);
    const float qy = std::abs(y - 0.5f * float(kCellSize)) - (half - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// The bottom's colour averaged over the block of it that a cell pixel stands for, so the cell shows all of it.
vec3 Miniature(const Picture& bottom, int x, int y) {
    constexpr int kBlock = kBottomSize / kCellSize;
    vec3 sum(0);
    for (int j = 0; j < kBlock; ++j) {
        for (int i = 0; i < kBlock; ++i) {
            const std::uint8_t* under = bottom.At(x * kBlock + i, y * kBlock + j);
            sum += vec3(under[0], under[1], under[2]);
        }
    }
    return sum / (255.0f * kBlock * kBlock);
}

}  // namespace

Picture PaintBottom(const ThemeSource& theme, int originX, int originY) {
    return BottomPainter(theme, originX, originY).Paint();
}

Picture PaintCell(const ThemeSource& theme, const Picture& bottom, CellLook look) {
    // Room is left round the square for the filled cell's glow, the same for all three looks.
    constexpr float kMargin = 9, kRadius = 24, kRim = 4;
    const ThemePalette c = PaletteOf(theme.palette);
    Picture picture(kCellSize, kCellSize);
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float depth = -CellDistance(fx, fy, kMargin, kRadius);  // how far inside the square
            const float shade = 1 - fy / float(kCellSize);
            vec3 face = c.cell;
            vec3 rim = c.edge;
            vec3 glow = c.glow;
            float glowInside = 0, glowOutside = 0;
            if (look == CellLook::Normal) {
                face = Lerp(face, Miniature(bottom, x, y), theme.cellPattern);
                // A soft inner shadow from the top edge, as if the cell were sunk into the bar.
                const float sunk = 1 - Smooth(0, 16, -CellDistance(fx, fy - 6, kMargin, kRadius));
                face = Lerp(face * (0.96f + 0.06f * shade), c.edge, 0.35f * sunk);
            } else if (look == CellLook::Filled) {
                face = Lerp(Lerp(face, c.glow, 0.3f), vec3(1), 0.3f) * (0.98f + 0.05f * shade);
                rim = Lerp(c.edge, c.glow, 0.5f);
                glowInside = 0.7f * (1 - Smooth(0, 18, depth - kRim));
                glowOutside = 0.85f * (1 - Smooth(-1, kMargin, -depth));
            } else {
                face = Lerp(face, c.warning, 0.6f) * (0.96f + 0.08f * shade);
                rim = c.warning * 0.75f;
                glow = Lerp(c.warning, vec3(1), 0.3f);
                glowInside = 0.5f * (1 - Smooth(0, 18, depth - kRim));
                glowOutside = 0.6f * (1 - Smooth(-1, kMargin, -depth));
            }
            face = Lerp(face, glow, glowInside);
            // The rim, lit along its top, with a thin light line inside it.
            const float onRim = Cover(kRim - depth);
            const float inner = Cover(0.7f - std::abs(depth - kRim - 0.7f));
            vec3 colour = Lerp(face, vec3(1), 0.45f * inner);
            colour = Lerp(colour, Lerp(rim, vec3(1), 0.2f * shade), onRim);
            const float inside = Cover(depth);
            const float alpha = inside + (1 - inside) * glowOutside;
            if (alpha > 0) colour = (colour * inside + glow * (1 - inside) * glowOutside) / alpha;
            std::uint8_t* out = picture.At(x, y);
            for (int i = 0; i < 3; ++i) out[i] = std::uint8_t(std::lround(std::clamp(colour[i], 0.0f, 1.0f) * 255));
            out[3] = std::uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
        }
    }
    return picture;
}

}  // namespace bake
