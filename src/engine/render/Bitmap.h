#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

/// Pixels in memory: rows from the top, four bytes each (red, green, blue, alpha).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at x, y from the top left, in 0..255.
    glm::ivec4 At(int x, int y) const;
};

/// Writes a PNG; throws std::runtime_error naming the file when it cannot.
void WritePng(const Bitmap& image, const std::string& path);
/// Reads a PNG (or any picture SDL_image reads) as RGBA; throws std::runtime_error naming the file.
Bitmap ReadPng(const std::string& path);
/// Reads a picture held in memory, such as a downloaded file; throws std::runtime_error naming `name`.
Bitmap DecodePng(std::string_view bytes, const std::string& name);

}  // namespace engine
