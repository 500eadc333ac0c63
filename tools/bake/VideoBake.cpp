/*
 * Paints short clips from JSON recipes and writes them as Theora video in an Ogg file.
 * AddVideoJobs adds one job per recipe, and the job parses the recipe and calls Encode. Encode
 * writes the stream headers, then for each frame has Paint fill an RGB picture, converts it to
 * luma and chroma planes and passes the encoder's packets on to Ogg pages. Paint works from the
 * frame number alone, so frames do not depend on each other.
 */
#include "bake/VideoBake.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/fields/Json.h"

namespace bake {
namespace {

const Path kVideoFolder = "videos";

/// A clip: its size, rate and length, and the colours it is painted in.
struct ClipRecipe {
    int width = 192;
    int height = 320;
    int fps = 24;
    int seconds = 3;
    std::string skyTop, skyBottom, box;
    std::vector<std::string> toys;
    ENGINE_FIELDS(width, height, fps, seconds, skyTop, skyBottom, box, toys)
};

struct Rgb {
    float r, g, b;
};

// Gives parts from 0 to 255, so "#FF8000" becomes 255, 128, 0.
Rgb ReadColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') throw std::runtime_error("a colour is written #RRGGBB, not " + text);
    const auto part = [&](int at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    return {part(1), part(3), part(5)};
}

/// One frame of the clip, in RGB: a sky, a box at the bottom and toys falling into it one after another.
std::vector<Rgb> Paint(const ClipRecipe& clip, int frame) {
    const Rgb top = ReadColour(clip.skyTop), bottom = ReadColour(clip.skyBottom), box = ReadColour(clip.box);
    std::vector<Rgb> toys;
    for (const std::string& colour : clip.toys) toys.push_back(ReadColour(colour));
    std::vector<Rgb> pixels(static_cast<std::size_t>(clip.width * clip.height));
    const float t = static_cast<float>(frame) / static_cast<float>(clip.fps);
    // Rows count downwards, so the box fills the picture below this line.
    const float boxTop = clip.height * 0.72f;
    for (int y = 0; y < clip.height; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(clip.height);
        for (int x = 0; x < clip.width; ++x) {
            Rgb& p = pixels[static_cast<std::size_t>(y * clip.width + x)];
            p = {top.r + (bottom.r - top.r) * v, top.g + (bottom.g - top.g) * v, top.b + (bottom.b - top.b) * v};
            if (y > boxTop && x > clip.width * 0.12f && x < clip.width * 0.88f) p = box;
        }
    }
    const float radius = clip.width * 0.09f;
    // Goes through the colours twice: the second round makes an upper row, shifted right by one
    // radius and resting higher. A toy starts every quarter of a second, so 5 colours make 10
    // toys, the last starting at 2.25 seconds and landing at 2.95.
    for (std::size_t i = 0; i < toys.size() * 2; ++i) {
        const float start = 0.25f * static_cast<float>(i);
        if (t < start) continue;
        const float fall = std::min(1.0f, (t - start) / 0.7f);
        const float cx = clip.width * (0.22f + 0.14f * static_cast<float>(i % 5)) + (i >= toys.size() ? radius : 0);
        const float rest = boxTop - radius * (i >= toys.size() ? 2.6f : 0.9f);
        // Squaring the fall makes the toy speed up: halfway through its 0.7 seconds it has covered
        // a quarter of the way. It starts at minus one radius, just out of sight above the
        // picture, and stays at rest once fall reaches 1.
        const float cy = -radius + (rest + radius) * fall * fall;
        const Rgb colour = toys[i % toys.size()];
        // The limits keep the pixel index inside the picture while a toy is still partly above the
        // top edge.
        for (int y = std::max(0, static_cast<int>(cy - radius));
             y < std::min(clip.height, static_cast<int>(cy + radius)); ++y) {
            for (int x = std::max(0, static_cast<int>(cx - radius));
                 x < std::min(clip.width, static_cast<int>(cx + radius)); ++x) {
                const float dx = x - cx, dy = y - cy;
                if (dx * dx + dy * dy > radius * radius) continue;
                // A highlight towards the top left makes each toy round and glossy.
                const float shine =
                    std::max(0.0f, 1.0f - std::hypot(dx + radius * 0.35f, dy + radius * 0.35f) / radius);
                // Moves the colour up to 60% of the way to white: at full shine a part of 100
                // becomes 100 + 155 * 0.6 = 193.
                pixels[static_cast<std::size_t>(y * clip.width + x)] = {colour.r + (255 - colour.r) * shine * 0.6f,
                                                                        colour.g + (255 - colour.g) * shine * 0.6f,
                                                                        colour.b + (255 - colour.b) * shine * 0.6f};
            }
        }
    }
    return pixels;
}

// Limits before converting, since a float outside the range of a byte has no proper value there.
unsigned char Clamp(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

// Without flush, a page comes out once the stream has gathered enough for one; with it, whatever
// is waiting is forced out. The page points into the stream's own memory, so it is written before
// the next call.
void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

void Encode(const ClipRecipe& clip, const Path& target) {
    // Theora codes frames in blocks of 16 by 16 pixels. Steps of 16 also let both sides halve
    // evenly for the chroma planes.
    if (clip.width % 16 || clip.height % 16 || clip.fps <= 0 || clip.seconds <= 0 || clip.toys.empty())
        throw std::runtime_error("a clip needs sizes in steps of 16, a rate, a length and toy colours");
    th_info info;
    th_info_init(&info);
    info.frame_width = info.pic_width = static_cast<ogg_uint32_t>(clip.width);
    info.frame_height = info.pic_height = static_cast<ogg_uint32_t>(clip.height);
    info.fps_numerator = static_cast<ogg_uint32_t>(clip.fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 48;
    // The deleter frees the encoder on every way out, including the throws below.
    std::unique_ptr<th_enc_ctx, decltype(&th_encode_free)> encoder(th_encode_alloc(&info), th_encode_free);
    th_info_clear(&info);
    if (!encoder) throw std::runtime_error("the video encoder does not start");

    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    // The header packets must come before any frame. Flushing them makes the first frame start on
    // a fresh page, as Theora in Ogg requires.
    while (th_encode_flushheader(encoder.get(), &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        WritePages(stream, out, true);
    }
    th_comment_clear(&comment);

    const int w = clip.width, h = clip.height;
    // With 4:2:0 one chroma sample serves 2 by 2 pixels: 192 by 320 gives 61440 luma samples and
    // 15360 in each chroma plane.
    std::vector<unsigned char> luma(static_cast<std::size_t>(w * h)), cb(static_cast<std::size_t>(w * h / 4)),
        cr(static_cast<std::size_t>(w * h / 4));
    const int frames = clip.fps * clip.seconds;
    for (int frame = 0; frame < frames; ++frame) {
        const std::vector<Rgb> rgb = Paint(clip, frame);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Rgb& p = rgb[static_cast<std::size_t>(y * w + x)];
                // Luma uses the video range: black gives 16 and white 16 + 0.859 * 255, about 235.
                // The chroma factors add up to 0, so greys land on 128.
                luma[static_cast<std::size_t>(y * w + x)] = Clamp(16 + 0.257f * p.r + 0.504f * p.g + 0.098f * p.b);
                // Chroma is taken from the top left pixel of each block of four, not from their
                // average.
                if (x % 2 == 0 && y % 2 == 0) {
                    const std::size_t at = static_cast<std::size_t>((y / 2) * (w / 2) + x / 2);
                    cb[at] = Clamp(128 - 0.148f * p.r - 0.291f * p.g + 0.439f * p.b);
                    cr[at] = Clamp(128 + 0.439f * p.r - 0.368f * p.g - 0.071f * p.b);
                }
            }
        }
        th_ycbcr_buffer planes = {
            {w, h, w, luma.data()}, {w / 2, h / 2, w / 2, cb.data()}, {w / 2, h / 2, w / 2, cr.data()}};
        if (th_encode_ycbcr_in(encoder.get(), planes) != 0)
            throw std::runtime_error("the video encoder refused a frame");
        // The flag on the last frame lets the encoder mark the end of the stream. The loop empties
        // the encoder before the next frame goes in.
        while (th_encode_packetout(encoder.get(), frame == frames - 1, &packet) > 0) {
            ogg_stream_packetin(&stream, &packet);
            WritePages(stream, out, false);
        }
    }
    // Writes the last page, which may be only partly filled.
    WritePages(stream, out, true);
    ogg_stream_clear(&stream);
    // A failed open or write stays recorded in the stream, so one test here answers for the
    // earlier steps.
    if (!out) throw std::runtime_error("cannot write " + target.string());
}

}  // namespace

void AddVideoJobs(Bakery& bakery) {
    for (const Path& file : bakery.List(kVideoFolder, ".json")) {
        std::ifstream in(bakery.Source(file));
        std::stringstream text;
        text << in.rdbuf();
        const Path output = kVideoFolder / file.filename().replace_extension(".ogv");
        bakery.Add({file.string(),
                    text.str(),
                    {output},
                    [place = file.string(), source = text.str(), target = bakery.Output(output)] {
                        ClipRecipe clip;
                        try {
                            clip = engine::FromJson<ClipRecipe>(source);
                        } catch (const std::exception& error) {
                            throw std::runtime_error(place + ": " + error.what());
                        }
                        Encode(clip, target);
                    }});
    }
}

}  // namespace bake
