/*
 * Moves RGBA pictures between memory and picture files through SDL surfaces. Both readers end in
 * ToBitmap, which takes ownership of the loaded surface and copies it into tightly packed rows.
 * Writing wraps the existing pixels without a copy.
 */
#include "engine/render/Bitmap.h"

#include <cstring>
#include <stdexcept>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kBitsPerPixel = 32;

}  // namespace

glm::ivec4 Bitmap::At(int x, int y) const {
    // x and y must lie inside the image, as nothing checks them here. At width 10, pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel;
    return {p[0], p[1], p[2], p[3]};
}

void WritePng(const Bitmap& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * kBytesPerPixel) {
        throw std::runtime_error(fmt::format("{}: the image to write has no pixels or a wrong size", path));
    }
    // The surface borrows the pixels, so freeing it leaves them with `image`. SDL takes a
    // non-const pointer, but saving only reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height,
                                           kBitsPerPixel, image.width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(fmt::format("{}: {}", path, SDL_GetError()));
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error(fmt::format("{}: cannot write the PNG: {}", path, IMG_GetError()));
}

namespace {

/// Takes the loaded surface, or throws naming `name` when there is none.
Bitmap ToBitmap(SDL_Surface* loaded, const std::string& name) {
    if (!loaded) throw std::runtime_error(fmt::format("{}: cannot read the picture: {}", name, IMG_GetError()));
    // A PNG with alpha comes in our own byte order; converting it would only copy it once more.
    SDL_Surface* converted = loaded;
    // Conversion makes a new surface, so the loaded one is freed here even if converting failed;
    // the null is caught below.
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!converted) throw std::runtime_error(fmt::format("{}: {}", name, SDL_GetError()));
    Bitmap image;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * kBytesPerPixel);
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    // Rows are copied singly because a surface's pitch may include padding: at width 3 and pitch
    // 16, row 2 is read from byte 32 and written at byte 24.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * image.width * kBytesPerPixel,
                    pixels + static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(image.width) * kBytesPerPixel);
    }
    SDL_FreeSurface(converted);
    return image;
}

}  // namespace

Bitmap ReadPng(const std::string& path) {
    return ToBitmap(IMG_Load(path.c_str()), path);
}

Bitmap DecodePng(std::string_view bytes, const std::string& name) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) throw std::runtime_error(fmt::format("{}: {}", name, SDL_GetError()));
    // The 1 makes SDL_image close `source`, even when loading fails.
    return ToBitmap(IMG_Load_RW(source, 1), name);
}

}  // namespace engine
