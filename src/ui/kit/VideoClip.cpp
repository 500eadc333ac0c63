/*
 * Decodes a whole Theora video into RGBA pictures and shows them one at a time through a texture.
 * Decode pushes the file through layers, each pulling from the one before: raw blocks to the Ogg
 * sync state, pages to one logical stream, packets to the Theora decoder, planes to ToBitmap. The
 * C library states live only inside Decode and are released on success and on failure alike.
 * VideoTexture holds at most one uploaded texture and uploads again only when the asked index
 * changes.
 */
#include "ui/kit/VideoClip.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/render/RenderSystem.h"

namespace {

constexpr std::size_t kReadBytes = 4096;

// The clamp comes before the cast because the colour sums leave the byte range: a luma byte of 255
// gives 1.164 * 239 = 278.2, which becomes 255 here.
std::uint8_t Clamp(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

/// One decoded picture in RGBA, from planes in 4:2:0.
engine::Bitmap ToBitmap(const th_ycbcr_buffer planes, int width, int height) {
    engine::Bitmap picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The samples are video range: luma 16 is black and chroma 128 is neutral, so bytes
            // 16, 128, 128 give RGB 0, 0, 0. Rows are found by stride because a plane's row may be
            // wider than the picture.
            const float luma = planes[0].data[y * planes[0].stride + x] - 16.0f;
            // One chroma sample covers a block of 2 by 2 pixels: x 2 and 3 on rows 2 and 3 all
            // read sample (1, 1).
            const float cb = planes[1].data[(y / 2) * planes[1].stride + x / 2] - 128.0f;
            const float cr = planes[2].data[(y / 2) * planes[2].stride + x / 2] - 128.0f;
            std::uint8_t* p = &picture.rgba[static_cast<std::size_t>((y * width + x) * 4)];
            p[0] = Clamp(1.164f * luma + 1.596f * cr);
            p[1] = Clamp(1.164f * luma - 0.392f * cb - 0.813f * cr);
            p[2] = Clamp(1.164f * luma + 2.017f * cb);
            p[3] = 255;
        }
    }
    return picture;
}

}  // namespace

VideoClip VideoClip::Decode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no video at " + path);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    // The stream state stays uninitialised until the first page gives its serial number, so this
    // flag tells cleanUp whether it may be cleared.
    bool streamOpen = false;
    th_info info;
    th_info_init(&info);
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    VideoClip clip;
    // Captures by reference, so it frees whatever exists at the time of the call, however far the
    // headers got.
    const auto cleanUp = [&] {
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamOpen) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    };
    try {
        ogg_page page;
        ogg_packet packet;
        while (in) {
            char* buffer = ogg_sync_buffer(&sync, kReadBytes);
            in.read(buffer, kReadBytes);
            // The last read usually comes up short and ends the outer loop, yet its bytes still
            // count: gcount tells how many arrived.
            ogg_sync_wrote(&sync, static_cast<long>(in.gcount()));
            while (ogg_sync_pageout(&sync, &page) == 1) {
                if (!streamOpen) {
                    // The stream takes the first page's serial number, and ogg_stream_pagein
                    // refuses pages with another one, so only that logical stream is decoded.
                    ogg_stream_init(&stream, ogg_page_serialno(&page));
                    streamOpen = true;
                }
                ogg_stream_pagein(&stream, &page);
                while (ogg_stream_packetout(&stream, &packet) == 1) {
                    if (!decoder) {
                        // A positive result means one more header was taken in. Zero means the
                        // headers are complete and this packet is already picture data, so it must
                        // fall through to the decoder below instead of being skipped.
                        const int header = th_decode_headerin(&info, &comment, &setup, &packet);
                        if (header > 0) continue;
                        if (header < 0) throw std::runtime_error(path + " is not a Theora video");
                        decoder = th_decode_alloc(&info, setup);
                        if (!decoder) throw std::runtime_error(path + ": the decoder does not start");
                        // Whole frames per second, rounded down: 30000 / 1001 gives 29. The max
                        // keeps a zero denominator from dividing, and a rate below one becomes 0,
                        // which the check at the end rejects.
                        clip.fps =
                            static_cast<int>(info.fps_numerator / std::max<ogg_uint32_t>(1, info.fps_denominator));
                    }
                    if (th_decode_packetin(decoder, &packet, nullptr) != 0) continue;
                    th_ycbcr_buffer planes;
                    th_decode_ycbcr_out(decoder, planes);
                    // The planes belong to the decoder and hold only until its next packet, so the
                    // picture is copied out at once.
                    clip.frames.push_back(
                        ToBitmap(planes, static_cast<int>(info.pic_width), static_cast<int>(info.pic_height)));
                }
            }
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    // Gives callers the guarantee that a returned clip has at least one picture and a positive
    // rate.
    if (clip.frames.empty() || clip.fps <= 0) throw std::runtime_error(path + " holds no pictures");
    return clip;
}

// An index past the end keeps the current texture. Only the index is compared, not the clip, so
// Release must come between two clips for the same index to be uploaded again.
std::uint32_t VideoTexture::Show(const VideoClip& clip, std::size_t index) {
    if (index == shown_ || index >= clip.frames.size()) return texture_;
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return texture_;
    // The old texture goes before the new one is uploaded, so an id from an earlier Show must not
    // be kept across a change of picture.
    if (texture_) render->GetRenderer().DestroyTexture(engine::TextureId{texture_});
    texture_ = render->GetRenderer().UploadTexture(clip.frames[index]).value;
    shown_ = index;
    return texture_;
}

// May be called repeatedly. The shown index returns to a value that no picture has, so the next
// Show uploads even the same picture.
void VideoTexture::Release() {
    if (texture_)
        if (engine::RenderSystem* render = engine::RenderSystem::Current())
            render->GetRenderer().DestroyTexture(engine::TextureId{texture_});
    texture_ = 0;
    shown_ = static_cast<std::size_t>(-1);
}
