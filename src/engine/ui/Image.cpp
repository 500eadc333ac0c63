/*
 * Emits the quads of a sprite in one of four ways: stretched, cut into nine parts by its borders,
 * repeated as tiles, or partly filled along an axis or around the centre. Emit looks up the sprite
 * and hands its measures to the function for the mode. Positions and texture coordinates are cut
 * by the same fractions, so a partial shape shows the matching part of the sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiRect.h"

namespace engine {

ENGINE_COMPONENT(Image)

namespace {

// A tiled image stops here rather than emit an unbounded number of quads for a tiny sprite.
constexpr int kMaxTiles = 1024;
constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 UvAt(const UiBox& box, const UiBox& uv, glm::vec2 position) {
    const glm::vec2 size = box.Size();
    // An axis without length maps to the low edge instead of dividing by zero.
    const glm::vec2 fraction{size.x > 0 ? (position.x - box.min.x) / size.x : 0,
                             size.y > 0 ? (position.y - box.min.y) / size.y : 0};
    return uv.At(fraction);
}

UiBox FitAspect(const UiBox& box, glm::vec2 spriteSize) {
    const glm::vec2 size = box.Size();
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || size.x <= 0 || size.y <= 0) return box;
    // The smaller ratio makes the sprite fit both ways: a 50 by 50 sprite in a 200 by 100 box is
    // scaled by 2, to 100 by 100 in the middle.
    const float scale = std::min(size.x / spriteSize.x, size.y / spriteSize.y);
    const glm::vec2 fitted = spriteSize * scale;
    return {box.Centre() - fitted * 0.5f, box.Centre() + fitted * 0.5f};
}

/// Where a ray from the centre at `angle` leaves the box.
glm::vec2 EdgePoint(const UiBox& box, float angle) {
    const glm::vec2 half = box.Size() * 0.5f;
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    // The ray leaves through whichever side it reaches first. A direction almost parallel to an
    // axis skips the other axis's test, which would divide by nearly zero; since sine and cosine
    // are never both that small, one test applies.
    float reach = std::numeric_limits<float>::max();
    if (std::abs(direction.x) > 1e-6f) reach = std::min(reach, half.x / std::abs(direction.x));
    if (std::abs(direction.y) > 1e-6f) reach = std::min(reach, half.y / std::abs(direction.y));
    return box.Centre() + direction * reach;
}

// Angles run counter-clockwise from the right, with y upwards.
float OriginAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return -kPi / 2;
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return kPi / 2;
        case FillOrigin::Left:
            return kPi;
    }
    return 0;
}

}  // namespace

void Image::SetNativeSize(SpriteRegistry& sprites) {
    const SpriteInfo* info = sprites.Find(sprite);
    auto* rect = GetNode().Find<UiRect>();
    if (info && rect) rect->SetSize(info->pixelSize);
}

void Image::Emit(const UiBox& box, UiEmitContext& context, std::vector<UiLocalQuad>& out) {
    SpriteInfo plain;
    // Without a sprite the box's own size stands in, so keeping the aspect leaves the box as it
    // is.
    plain.pixelSize = box.Size();
    const SpriteInfo* info = &plain;
    if (!sprite.empty()) {
        info = context.sprites.Find(sprite);
        // A name the registry does not know draws nothing, unlike an empty name, which draws a
        // plain shape.
        if (!info) return;
    }
    switch (drawMode) {
        case ImageMode::Sliced:
            EmitSliced(box, *info, out);
            return;
        case ImageMode::Tiled:
            EmitTiled(box, *info, out);
            return;
        case ImageMode::Filled:
            EmitFilled(box, *info, out);
            return;
        case ImageMode::Simple:
            break;
    }
    out.push_back(RectQuad(preserveAspect ? FitAspect(box, info->pixelSize) : box, info->uv, info->texture));
}

void Image::EmitSliced(const UiBox& box, const SpriteInfo& info, std::vector<UiLocalQuad>& out) const {
    const glm::vec2 size = box.Size();
    // Borders are stored as left, bottom, right, top.
    glm::vec2 low{info.borders.x, info.borders.y};
    glm::vec2 high{info.borders.z, info.borders.w};
    // Borders wider than the rectangle shrink together so that the corners still meet.
    for (int axis = 0; axis < 2; ++axis) {
        const float total = low[axis] + high[axis];
        if (total > size[axis] && total > 0) {
            // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each. `total` was
            // taken before either changes, so both shrink by the same factor.
            low[axis] *= size[axis] / total;
            high[axis] *= size[axis] / total;
        }
    }
    const glm::vec2 uvSize = info.uv.Size();
    const glm::vec2 pixels = glm::max(info.pixelSize, glm::vec2(1));
    // Uses the sprite's full borders, not the shrunken ones, so a corner in a small box is
    // squeezed and not cropped. The minimum of 1 on `pixels` prevents a division by zero.
    const glm::vec2 uvLow = info.uv.min + glm::vec2(info.borders.x, info.borders.y) / pixels * uvSize;
    const glm::vec2 uvHigh = info.uv.max - glm::vec2(info.borders.z, info.borders.w) / pixels * uvSize;
    // Each entry pairs a position (x) with its texture coordinate (y); neighbouring entries bound
    // one column or row.
    const glm::vec2 xs[4] = {{box.min.x, info.uv.min.x},
                             {box.min.x + low.x, uvLow.x},
                             {box.max.x - high.x, uvHigh.x},
                             {box.max.x, info.uv.max.x}};
    const glm::vec2 ys[4] = {{box.min.y, info.uv.min.y},
                             {box.min.y + low.y, uvLow.y},
                             {box.max.y - high.y, uvHigh.y},
                             {box.max.y, info.uv.max.y}};
    constexpr int kMiddle = 1;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCentre && row == kMiddle && column == kMiddle) continue;
            const UiBox part{{xs[column].x, ys[row].x}, {xs[column + 1].x, ys[row + 1].x}};
            // Parts without area are left out, such as the edges of a sprite with no borders.
            if (part.Size().x <= 0 || part.Size().y <= 0) continue;
            const UiBox uv{{xs[column].y, ys[row].y}, {xs[column + 1].y, ys[row + 1].y}};
            out.push_back(RectQuad(part, uv, info.texture));
        }
    }
}

void Image::EmitTiled(const UiBox& box, const SpriteInfo& info, std::vector<UiLocalQuad>& out) const {
    const glm::vec2 tile = info.pixelSize;
    // A tile without size would never advance the loops below, so the sprite is stretched once
    // instead.
    if (tile.x <= 0 || tile.y <= 0) {
        out.push_back(RectQuad(box, info.uv, info.texture));
        return;
    }
    int emitted = 0;
    for (float y = box.min.y; y < box.max.y && emitted < kMaxTiles; y += tile.y) {
        for (float x = box.min.x; x < box.max.x && emitted < kMaxTiles; x += tile.x, ++emitted) {
            // The last tile of a row or column is cut, and so is its part of the sprite.
            const UiBox part{{x, y}, {std::min(x + tile.x, box.max.x), std::min(y + tile.y, box.max.y)}};
            // In an 80 wide box, tiles of 32 leave 16 for the third, which then shows the left
            // half of the sprite.
            const glm::vec2 used = part.Size() / tile;
            const UiBox uv{info.uv.min, info.uv.At(used)};
            out.push_back(RectQuad(part, uv, info.texture));
        }
    }
}

void Image::EmitFilled(const UiBox& whole, const SpriteInfo& info, std::vector<UiLocalQuad>& out) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const UiBox box = preserveAspect ? FitAspect(whole, info.pixelSize) : whole;
    if (fillMethod == FillMethod::Radial) {
        EmitRadial(box, info, out);
        return;
    }
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // An origin is read as the high or low end of whichever axis is filled, so Top with a
    // horizontal fill starts at the right.
    const bool fromHigh = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
    UiBox part = box;
    UiBox uv = info.uv;
    const float length = box.Size()[axis] * amount;
    const float uvLength = info.uv.Size()[axis] * amount;
    // The end at the origin stays put and the other moves: a quarter of a 200 wide box from the
    // right keeps the last 50 pixels and the last quarter of the sprite.
    if (fromHigh) {
        part.min[axis] = box.max[axis] - length;
        uv.min[axis] = info.uv.max[axis] - uvLength;
    } else {
        part.max[axis] = box.min[axis] + length;
        uv.max[axis] = info.uv.min[axis] + uvLength;
    }
    out.push_back(RectQuad(part, uv, info.texture));
}

void Image::EmitRadial(const UiBox& box, const SpriteInfo& info, std::vector<UiLocalQuad>& out) const {
    // Angles grow counter-clockwise, so a clockwise fill sweeps negatively.
    const float sweep = 2 * kPi * std::clamp(fillAmount, 0.0f, 1.0f) * (clockwise ? -1.0f : 1.0f);
    const float start = OriginAngle(fillOrigin);
    const glm::vec2 half = box.Size() * 0.5f;
    // Within the angles between two corners the edge is straight, so each piece is an exact triangle.
    std::vector<float> cuts{start, start + sweep};
    const float cornerAngle = std::atan2(half.y, half.x);
    // The box's corners as seen from its centre, in one turn from 0 to 2 pi.
    const float corners[4] = {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle};
    const float low = std::min(start, start + sweep);
    const float high = std::max(start, start + sweep);
    for (float corner : corners) {
        // The sweep can reach a full turn to either side of the start, outside the corners' own
        // turn, so each corner is also tried whole turns away.
        for (float turn = -2; turn <= 2; ++turn) {
            const float angle = corner + turn * 2 * kPi;
            // The strict comparison leaves out corners that coincide with an end of the sweep,
            // which would add a triangle without area.
            if (angle > low && angle < high) cuts.push_back(angle);
        }
    }
    // Sorting makes neighbours bound one piece in both directions. A quarter clockwise from the
    // top of a square has cuts at 0, 45 and 90 degrees and gives two triangles.
    std::sort(cuts.begin(), cuts.end());
    const glm::vec2 centre = box.Centre();
    for (std::size_t index = 0; index + 1 < cuts.size(); ++index) {
        const glm::vec2 from = EdgePoint(box, cuts[index]);
        const glm::vec2 to = EdgePoint(box, cuts[index + 1]);
        UiLocalQuad quad;
        // A triangle, drawn as a quad whose last corner repeats.
        quad.position = {centre, from, to, to};
        for (std::size_t corner = 0; corner < quad.position.size(); ++corner) {
            // Coordinates follow from the position in the full box, so the fill uncovers the
            // sprite without distorting it.
            quad.uv[corner] = UvAt(box, info.uv, quad.position[corner]);
        }
        quad.texture = info.texture;
        out.push_back(quad);
    }
}

}  // namespace engine
