/*
 * Writes a picture to disk as a PNG through SDL_image.
 */
#include "bake/toys/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace bake {

void SavePng(const Picture& picture, const std::filesystem::path& path) {
    constexpr int kBitsPerPixel = 32;
    // The surface borrows the picture's pixels without copying, so the picture must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                           picture.height, kBitsPerPixel, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    const int result = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is checked, so that a throw leaks nothing.
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

}  // namespace bake
