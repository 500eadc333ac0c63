/*
 * Turns a paragraph of UTF-8 into positioned glyphs, per-character advances and line break
 * opportunities. Shape answers from a cache or calls Run, which decodes the text, settles its
 * direction, picks a face for each character and lets raqm lay it all out. Positions come out in
 * ems, so one result serves every text size. Clusters are indices into the decoded characters,
 * which ties the glyphs back to the text.
 */
#include "engine/text/Shaper.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <raqm.h>

#include "engine/core/Faults.h"
#include "engine/text/LineBreaking.h"

namespace engine {
namespace {

/// 26.6 fixed point, as shaping gives positions.
constexpr float kFixedOne = 64;
// Shaping runs at 256 pixels per em in 64ths of a pixel, so an advance of 8192 becomes 8192 /
// 16384 = 0.5 em.
constexpr float kToEm = 1 / (kFixedOne * FontSet::kShapingSize);

bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// Digits, common punctuation and the signs × and ÷ are left out, so they do not decide a
// direction: "12:30 abc" is settled by the "a".
bool IsLeftToRight(char32_t c) {
    const bool latin =
        (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c < 0x0590 && c != 0xD7 && c != 0xF7);
    const bool other = (c >= 0x0900 && c < 0x2000) || (c >= 0x3040 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
                       (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
    return latin || other;
}

/// Languages whose text with no strong letter, such as "12:30", still reads right to left.
bool WritesRightToLeft(std::string_view language) {
    // Only the part before the first hyphen counts, so "ar-EG" is taken as "ar"; without a hyphen
    // the whole code is compared.
    const std::string_view base = language.substr(0, language.find('-'));
    return base == "ar" || base == "he" || base == "fa" || base == "ur";
}

/// The paragraph's direction is that of its first strong letter.
bool ParagraphRightToLeft(std::u32string_view text, std::string_view language) {
    for (char32_t c : text) {
        if (IsRightToLeft(c)) return true;
        if (IsLeftToRight(c)) return false;
    }
    return WritesRightToLeft(language);
}

/// Spaces, punctuation, digits and marks keep the face of the letter before them when it has them, so that a run
/// does not split into faces over a comma.
bool TakesFaceBefore(char32_t c) {
    const bool ascii = c < 0x80 && !((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'));
    const bool marks = (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670;
    const bool punctuation = (c >= 0x2000 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F);
    return ascii || marks || punctuation;
}

/// What malformed UTF-8 decodes to.
constexpr char32_t kReplacement = 0xFFFD;

using RaqmPointer = std::unique_ptr<raqm_t, decltype(&raqm_destroy)>;

}  // namespace

std::vector<int> Shaper::PickFaces(std::u32string_view text, const FontTable::Language& language) {
    std::vector<int> faces(text.size());
    int before = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // In a chain of a Latin and a Japanese face, a comma after a kana stays in the Japanese
        // face if that has one, though the Latin face comes first.
        int face =
            before >= 0 && TakesFaceBefore(c) && fonts_.Has(before, c) ? before : fonts_.Cover(c, language.chain);
        // The insert succeeds only the first time, so a missing character is reported once and not
        // with each text that uses it.
        if (face < 0) {
            // Malformed bytes have been reported with their text.
            if (c != kReplacement && reported_.insert(c).second) {
                ReportFault("text", fmt::format("no font of language \"{}\" has U+{:04X}", language.code, int(c)));
            }
            // The character still needs a face for its run. Staying with the one before avoids a
            // split; the glyph comes out as index 0 and is given no width in Run.
            face = before >= 0 ? before : language.chain.front();
        }
        faces[i] = before = face;
    }
    return faces;
}

ShapedParagraph Shaper::Run(std::string_view paragraph, std::string_view language) {
    ShapedParagraph shaped{.text = DecodeUtf8(paragraph)};
    if (shaped.text.malformed) ReportFault("text", fmt::format("text is not UTF-8: \"{}\"", paragraph));
    const std::u32string& text = shaped.text.characters;
    shaped.rightToLeft = ParagraphRightToLeft(text, language);
    shaped.advances.assign(text.size(), 0);
    std::vector<bool> clusterStarts(text.size(), false);
    // An empty paragraph skips raqm and yields no glyphs, advances or opportunities.
    if (!text.empty()) {
        const FontTable::Language& chain = fonts_.Table().Find(language);
        const std::vector<int> faces = PickFaces(text, chain);
        const RaqmPointer rq(raqm_create(), &raqm_destroy);
        const std::string code(language);
        // Each step runs only if those before it succeeded, and a null rq fails the first, so one
        // check after the loop covers them all.
        bool ok = rq && raqm_set_text(rq.get(), reinterpret_cast<const std::uint32_t*>(text.data()), text.size()) &&
                  raqm_set_par_direction(rq.get(), shaped.rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR) &&
                  raqm_set_language(rq.get(), code.c_str(), 0, text.size()) &&
                  raqm_set_freetype_load_flags(rq.get(), FT_LOAD_NO_HINTING);
        for (std::size_t start = 0, end = 0; ok && start < text.size(); start = end) {
            // Finds the end of a run of equal faces: faces 0, 0, 2 give raqm the ranges (0, length
            // 2) and (2, length 1).
            for (end = start; end < text.size() && faces[end] == faces[start];) ++end;
            ok = raqm_set_freetype_face_range(rq.get(), fonts_.GetFace(faces[start]).shaping, start, end - start);
        }
        if (!ok || !raqm_layout(rq.get()))
            throw std::runtime_error("shaping failed for \"" + std::string(paragraph) + "\"");
        std::size_t count = 0;
        const raqm_glyph_t* glyphs = raqm_get_glyphs(rq.get(), &count);
        for (std::size_t i = 0; i < count; ++i) {
            const raqm_glyph_t& g = glyphs[i];
            // This works because raqm was given the shaping faces, the only ones that IdOf
            // compares.
            const int face = fonts_.IdOf(g.ftface);
            // A glyph of no face of ours cannot be drawn, so it is treated like a missing one.
            const bool drawn = g.index != 0 && face >= 0;
            ShapedGlyph glyph{.face = std::max(face, 0), .index = drawn ? g.index : 0, .cluster = int(g.cluster)};
            glyph.advance = drawn ? g.x_advance * kToEm : 0;
            glyph.xOffset = g.x_offset * kToEm;
            glyph.yOffset = g.y_offset * kToEm;
            shaped.glyphs.push_back(glyph);
            // Glyphs arrive in visual order, and adding by cluster brings their widths back to
            // text order. If "fi" becomes one glyph, the "f" holds the whole width, and the "i"
            // keeps 0 and is no cluster start, so no line can begin there.
            shaped.advances.at(glyph.cluster) += glyph.advance;
            clusterStarts.at(glyph.cluster) = true;
        }
    }
    shaped.opportunities = BreakOpportunities(text, clusterStarts);
    return shaped;
}

std::shared_ptr<const ShapedParagraph> Shaper::Shape(std::string_view paragraph, std::string_view language) {
    // The line break keeps the two parts apart, so that "a" with "bc" and "ab" with "c" do not
    // share a key.
    std::string key = std::string(language) + '\n' + std::string(paragraph);
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    // A full cache is emptied at once. Paragraphs still in use live on through their shared
    // pointers.
    if (cache_.size() >= kCachedParagraphs) cache_.clear();
    // If Run throws, nothing is stored, and the same text is shaped afresh next time.
    auto shaped = std::make_shared<const ShapedParagraph>(Run(paragraph, language));
    cache_.emplace(std::move(key), shaped);
    return shaped;
}

}  // namespace engine
