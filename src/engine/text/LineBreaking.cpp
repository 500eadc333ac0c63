#include "engine/text/LineBreaking.h"

#include <algorithm>

namespace engine {
namespace {

/// Characters that close a phrase, which must not begin a line: the small kana and the prolonged sound mark belong
/// with the syllable before them.
constexpr std::u32string_view kClosing =
    U"。、，．・：；！？）」』】〕〉》〗〙〛｝］〜ー々ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U".,:;!?)]}%'\"\u2019\u201D\u2026\uFF05";
/// Characters that open a phrase, which must not end a line.
constexpr std::u32string_view kOpening = U"（「『【〔〈《〖〘〚｛［([{\u2018\u201C";

bool IsClosing(char32_t c) {
    return kClosing.find(c) != std::u32string_view::npos;
}
bool IsOpening(char32_t c) {
    return kOpening.find(c) != std::u32string_view::npos;
}

/// Scripts written without spaces between words, so a line may break between any two of their characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // ideograph extensions
}

}  // namespace

bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

std::vector<bool> BreakOpportunities(std::u32string_view text, const std::vector<bool>& clusterStarts) {
    std::vector<bool> opportunities(text.size(), false);
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char32_t before = text[i - 1];
        const char32_t here = text[i];
        if (!clusterStarts[i] || IsBreakSpace(here)) continue;
        if (IsBreakSpace(before)) {
            opportunities[i] = true;
        } else if (BreaksAnywhere(before) || BreaksAnywhere(here)) {
            opportunities[i] = !IsClosing(here) && !IsOpening(before);
        }
    }
    return opportunities;
}

std::vector<LineRange> BreakLines(std::u32string_view text, std::span<const float> advances,
                                  const std::vector<bool>& opportunities, float maxWidth) {
    const int count = int(text.size());
    std::vector<LineRange> lines;
    int start = 0;
    do {
        LineRange line{.begin = start, .next = count};
        int lastBreak = -1;
        float width = 0;
        for (int i = start; i < count; ++i) {
            if (i > start && opportunities[i]) lastBreak = i;
            const bool overflows = width + advances[i] > maxWidth && !IsBreakSpace(text[i]);
            // A character that continues a cluster has no advance of its own, so it never overflows alone.
            if (overflows && i > start && advances[i] > 0) {
                line.brokenWord = lastBreak <= start;
                line.next = line.brokenWord ? i : lastBreak;
                break;
            }
            width += advances[i];
        }
        line.end = line.next;
        while (line.end > line.begin && IsBreakSpace(text[line.end - 1])) --line.end;
        for (int i = line.begin; i < line.end; ++i) line.width += advances[i];
        lines.push_back(line);
        start = line.next;
    } while (start < count);
    return lines;
}

}  // namespace engine
