/*
 * Blends laid-out glyph quads onto an array of float colours on the CPU and saves the result as a
 * PNG. Draw passes each quad to DrawQuad, which copies atlas coverage one texel to one pixel, with
 * no scaling or filtering. Pixels are stored row by row from the top left, and WritePng turns them
 * into bytes in that same order.
 */
#include "TextPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

namespace engine {

TextPicture::TextPicture(int width, int height, glm::vec4 background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, background) {}

void TextPicture::Draw(const TextLayout& layout, const GlyphAtlas& atlas, glm::vec2 at) {
    // Order matters: a later quad covers an earlier one, so outlines listed before fills end up
    // beneath them.
    for (const GlyphQuad& quad : layout.quads) DrawQuad(quad, atlas, at);
}

void TextPicture::DrawQuad(const GlyphQuad& quad, const GlyphAtlas& atlas, glm::vec2 at) {
    const GlyphAtlas::Page& page = atlas.Pages().at(quad.page);
    const glm::vec2 size = quad.max - quad.min;
    // Rounded because the product can land just under a whole texel, say 16.9999, which a plain
    // cast would turn into 16.
    const glm::ivec2 texel = glm::ivec2(glm::round(quad.uvMin * float(page.size)));
    for (int y = 0; y < int(size.y); ++y) {
        for (int x = 0; x < int(size.x); ++x) {
            const glm::ivec2 target = glm::ivec2(quad.min + at) + glm::ivec2(x, y);
            if (target.x < 0 || target.y < 0 || target.x >= width_ || target.y >= height_) continue;
            const float coverage = page.pixels[std::size_t(texel.y + y) * page.size + texel.x + x] / 255.0f;
            // Sampled at pixel centres: across a quad 4 wide, t.x runs 0.125, 0.375, 0.625, 0.875.
            const glm::vec2 t = (glm::vec2(x, y) + 0.5f) / size;
            // Corners run clockwise from the top left, so 3 is bottom left and 2 bottom right.
            const glm::vec4 upper = glm::mix(quad.colours[0], quad.colours[1], t.x);
            const glm::vec4 lower = glm::mix(quad.colours[3], quad.colours[2], t.x);
            const glm::vec4 colour = glm::mix(upper, lower, t.y);
            glm::vec4& pixel = pixels_[std::size_t(target.y) * width_ + target.x];
            const float alpha = coverage * colour.a;
            pixel = glm::vec4(glm::vec3(colour) * alpha + glm::vec3(pixel) * (1 - alpha), 1);
        }
    }
}

void TextPicture::WritePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> bytes;
    for (const glm::vec4& pixel : pixels_) {
        for (int channel = 0; channel < 4; ++channel) {
            bytes.push_back(std::uint8_t(std::lround(std::clamp(pixel[channel], 0.0f, 1.0f) * 255)));
        }
    }
    // The surface borrows the bytes without copying them, so the vector must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(SDL_GetError());
    const int written = IMG_SavePNG(surface, file.c_str());
    // Freed before the result is checked, so the throw below leaks nothing.
    SDL_FreeSurface(surface);
    if (written != 0) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace engine
