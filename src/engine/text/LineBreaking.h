#pragma once

#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// One line of a paragraph, as character indices.
struct LineRange {
    int begin = 0;
    /// End of the letters: spaces at the break are left out.
    int end = 0;
    /// Where the next line starts.
    int next = 0;
    /// The sum of the advances from `begin` to `end`.
    float width = 0;
    /// Cut inside a word, since no break opportunity came before the box's edge.
    bool brokenWord = false;
};

/// Spaces, at which Latin and Arabic lines break and which hang past a line's end.
bool IsBreakSpace(char32_t c);

/// Whether a line may start at each character: after spaces, and between CJK characters except before closing
/// punctuation such as 。、」 and after opening punctuation such as 「. A character that is not the start of a shaped
/// cluster never starts a line.
std::vector<bool> BreakOpportunities(std::u32string_view text, const std::vector<bool>& clusterStarts);

/// Breaks a paragraph greedily into lines no wider than `maxWidth`. `advances` holds the width of each character,
/// with a cluster's whole width on its first character. A word wider than the line is cut where it overflows.
std::vector<LineRange> BreakLines(std::u32string_view text, std::span<const float> advances,
                                  const std::vector<bool>& opportunities,
                                  float maxWidth = std::numeric_limits<float>::infinity());

}  // namespace engine
