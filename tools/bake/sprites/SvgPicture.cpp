/*
 * Turns SVG text into straight-alpha RGBA pixels with librsvg and Cairo. Measuring and drawing
 * both parse through Open and take the size from Measure, so a text with no usable size fails
 * alike in either. The error messages lack a subject, because the file's name is not known here.
 */
#include "bake/sprites/SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace bake {
namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle Open(std::string_view text) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) {
        // The message is copied before the GError that owns it is freed.
        const std::string message = error ? error->message : "not an SVG";
        if (error) g_error_free(error);
        throw std::runtime_error("does not parse: " + message);
    }
    return Handle(handle);
}

SvgPicture Measure(RsvgHandle* handle) {
    gdouble width = 0;
    gdouble height = 0;
    // Sizes below one pixel are refused before rounding: 0.6 would round to 1 but still throws.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width < 1 || height < 1) {
        throw std::runtime_error("has no width and height in pixels");
    }
    SvgPicture out;
    out.width = int(std::lround(width));
    out.height = int(std::lround(height));
    return out;
}

}  // namespace

SvgPicture MeasureSvg(std::string_view text) {
    return Measure(Open(text).get());
}

SvgPicture DrawSvg(std::string_view text, int scale) {
    const Handle handle = Open(text);
    SvgPicture out = Measure(handle.get());
    const int width = out.width * scale;
    const int height = out.height * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The viewport is the scaled size, so the shapes themselves are drawn larger: a 32 by 32 SVG
    // at scale 2 is rendered at 64 by 64, not enlarged afterwards.
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
    cairo_destroy(cr);
    if (!drawn) {
        const std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot be drawn: " + message);
    }
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied pixels in native-endian words; pictures are straight RGBA bytes.
    out.picture = Picture(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed four per pixel, so the row is found before the
        // cast to words.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const unsigned alpha = pixel >> 24;
            std::uint8_t* rgba = out.picture.At(x, y);
            rgba[3] = std::uint8_t(alpha);
            // Skips the division by zero below.
            if (alpha == 0) continue;
            for (int channel = 0; channel < 3; ++channel) {
                const unsigned premultiplied = (pixel >> (16 - 8 * channel)) & 0xff;
                // Adding half of alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128
                // = 128.
                rgba[channel] = std::uint8_t(std::min(255u, (premultiplied * 255 + alpha / 2) / alpha));
            }
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace bake
