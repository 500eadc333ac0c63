/*
 * Sets text in stages. Arrange splits the text at line feeds, has each paragraph shaped and breaks
 * it into lines at one size; Place aligns those lines in the box; Draw turns their glyphs into
 * atlas quads. Best fit repeats the first stage at several sizes before the final pass, and
 * measuring stops after it, so neither asks for glyph images. Shaped advances are fractions of the
 * em, so trying another size means scaling and breaking lines again, not a different shaping.
 */
#include "engine/text/Typesetter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/text/FontSet.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/LineBreaking.h"
#include "engine/text/Shaper.h"

namespace engine {
namespace {

const std::filesystem::path kFontsFolder = "fonts";
const std::filesystem::path kTableFile = "fonts.json";

/// Sizes are whole pixels, so that glyphs are rendered for few sizes; larger ones would not fit an atlas page.
constexpr float kSmallestSize = 1;
constexpr float kLargestSize = 400;
/// Room for rounding when comparing widths with the box.
constexpr float kFitSlack = 0.01f;
/// The fill's gradient starts about at the height of capitals, so that it spans the letters rather than the line.
constexpr float kGradientTopEm = 0.72f;

// A missing table throws here, while Impl's members are being built, so the error leaves through
// the Typesetter constructor and no half-built object remains.
std::string ReadTable(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("no font table at " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The negated comparison also catches NaN, which would pass a plain "less than" test. So 0.4 and
// NaN give 1, 17.6 gives 18 and 1000 gives 400.
float WholeSize(float size) {
    if (!(size >= kSmallestSize)) return kSmallestSize;
    return std::nearbyint(std::min(size, kLargestSize));
}

// With y growing downwards, t runs from 0 at `top` to 1 at `bottom`. The clamp keeps accents above
// the gradient in the top colour and descenders below the baseline in the bottom colour. At size
// 100 with the baseline at 100 the gradient starts at 28, so y = 64 lies halfway.
glm::vec4 GradientAt(const TextStyle& style, float y, float top, float bottom) {
    const float t = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
    return style.top + (style.bottom - style.top) * t;
}

/// A line of a paragraph before it is placed in the box.
struct SetLine {
    // Does not own the paragraph; the Arrangement's `paragraphs` must outlive this line.
    const ShapedParagraph* paragraph = nullptr;
    LineRange range;
    /// Where the paragraph starts in the whole text, in bytes.
    int paragraphStart = 0;
};

/// A text broken into lines at one size, with the measures that placing it needs.
struct Arrangement {
    // Shared ownership keeps the shaped paragraphs alive for `lines` even if the shaper empties
    // its cache while later paragraphs are being shaped.
    std::vector<std::shared_ptr<const ShapedParagraph>> paragraphs;
    std::vector<SetLine> lines;
    float size = 0;
    float outline = 0;
    float lineHeight = 0;
    /// From a line's top to its baseline.
    float baselineDrop = 0;
    float widest = 0;
    bool brokenWord = false;

    float Height() const { return lineHeight * float(lines.size()); }
    // `inner` is the box less the outline on both sides, because `widest` and Height() do not
    // include the outline.
    bool Fits(glm::vec2 inner) const {
        return !brokenWord && widest <= inner.x + kFitSlack && Height() <= inner.y + kFitSlack;
    }
};

}  // namespace

struct Typesetter::Impl {
    explicit Impl(const std::filesystem::path& folder)
        : fonts(folder, FontTable::Parse(ReadTable(folder / kTableFile))), shaper(fonts), glyphs(fonts, atlas) {}

    Arrangement Arrange(std::string_view text, const TextStyle& style, std::string_view language, float size,
                        float maxWidth);
    float Fit(std::string_view text, const TextStyle& style, glm::vec2 box, std::string_view language);
    /// Line metrics as fractions of the em.
    struct LineMetrics {
        float ascent = 0;
        float descent = 0;
        float lineHeight = 0;
    };
    LineMetrics MetricsOf(const std::vector<std::shared_ptr<const ShapedParagraph>>& paragraphs,
                          std::string_view language) const;
    void Place(const Arrangement& arrangement, const TextStyle& style, glm::vec2 box, TextLayout& layout);
    void Draw(const SetLine& line, const TextLine& placed, const Arrangement& arrangement, const TextStyle& style,
              std::vector<GlyphQuad>& outlines, std::vector<GlyphQuad>& fills);
    GlyphQuad QuadOf(const GlyphImage& image, glm::vec2 origin) const;

    // Members are built in this order, and the initialiser list relies on it: the shaper keeps a
    // reference to `fonts`, and the glyph cache is constructed from `fonts` and `atlas`.
    FontSet fonts;
    GlyphAtlas atlas;
    Shaper shaper;
    GlyphCache glyphs;
};

Arrangement Typesetter::Impl::Arrange(std::string_view text, const TextStyle& style, std::string_view language,
                                      float size, float maxWidth) {
    // The outline shrinks with the size: a width of 4 at a style size of 40 becomes 2 at size 20.
    // A negative width counts as none, and the test on the style's size avoids dividing by zero.
    Arrangement set{.size = size,
                    .outline = style.size > 0 ? std::max(0.0f, style.outlineWidth) * size / style.size : 0};
    // Lines must leave room for the outline at both ends. Infinite width turns wrapping off while
    // line feeds still split paragraphs.
    const float wrapWidth = style.wrap ? maxWidth - 2 * set.outline : std::numeric_limits<float>::infinity();
    std::vector<float> advances;
    // The comparison includes the end of the text, so an empty text still gives one empty
    // paragraph and "a\n" gives two. Layout depends on there being a first paragraph. When no feed
    // is left, `feed` is the text's size and the next `start` lies past it, which ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t feed = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, feed - start);
        // Accepts "\r\n" breaks. Cutting at the paragraph's end leaves the byte offsets of its
        // other characters unchanged.
        if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
        set.paragraphs.push_back(shaper.Shape(paragraph, language));
        // Refers to the shared object, not to the vector's element, so it stays valid when
        // `paragraphs` grows.
        const ShapedParagraph& shaped = *set.paragraphs.back();
        advances.resize(shaped.advances.size());
        std::ranges::transform(shaped.advances, advances.begin(), [size](float em) { return em * size; });
        for (const LineRange& range : BreakLines(shaped.text.characters, advances, shaped.opportunities, wrapWidth)) {
            set.lines.push_back({&shaped, range, int(start)});
            set.widest = std::max(set.widest, range.width);
            set.brokenWord = set.brokenWord || range.brokenWord;
        }
        start = feed + 1;
    }
    const LineMetrics line = MetricsOf(set.paragraphs, language);
    const float natural = line.ascent + line.descent;
    // The font's line height is raised to ascent plus descent if it is smaller. With ascent 0.9,
    // descent 0.3, line height 1 and spacing 1.5 at size 20, a line is 20 * 1.2 * 1.5 = 36 pixels
    // high.
    set.lineHeight = size * std::max(line.lineHeight, natural) * std::max(0.0f, style.lineSpacing);
    // Splits the space beyond ascent and descent evenly above and below the letters. In the same
    // example 36 - 24 leaves 6 above, so the baseline lies 6 + 18 = 24 below the line's top.
    // Spacing under 1 can make the share negative, and lines then overlap.
    set.baselineDrop = (set.lineHeight - size * natural) / 2 + size * line.ascent;
    return set;
}

Typesetter::Impl::LineMetrics Typesetter::Impl::MetricsOf(
    const std::vector<std::shared_ptr<const ShapedParagraph>>& paragraphs, std::string_view language) const {
    // The tallest of the faces that draw the text: digits in an Arabic text come from the round face and stand as
    // they do in every other language, while a line with Arabic letters makes room for their marks.
    LineMetrics line;
    bool any = false;
    const auto take = [&](const FontSet::Face& face) {
        line.ascent = std::max(line.ascent, face.ascent);
        line.descent = std::max(line.descent, face.descent);
        line.lineHeight = std::max(line.lineHeight, face.lineHeight);
        any = true;
    };
    for (const auto& paragraph : paragraphs) {
        for (const ShapedGlyph& glyph : paragraph->glyphs) {
            // Index 0 marks a character without a face, so it must not influence the line's
            // height.
            if (glyph.index != 0) take(fonts.GetFace(glyph.face));
        }
    }
    // A text that draws no glyph, such as an empty one, takes its height from the first face of
    // the language's chain.
    if (!any) take(fonts.GetFace(fonts.Table().Find(language).chain.front()));
    return line;
}

// Binary search over whole sizes, where each probe arranges the full text. Taking the smaller of
// `minSize` and `size` keeps `low` from starting above `high`.
float Typesetter::Impl::Fit(std::string_view text, const TextStyle& style, glm::vec2 box, std::string_view language) {
    float low = WholeSize(std::min(style.minSize, style.size));
    float high = WholeSize(style.size);
    const auto fits = [&](float size) {
        const Arrangement set = Arrange(text, style, language, size, box.x);
        return set.Fits(box - 2 * set.outline);
    };
    // Nothing smaller may be used, so the smallest size is returned although it does not fit, and
    // Layout reports that in `fits`. Past this point `low` is a size known to fit.
    if (!fits(low)) return low;
    // The largest size that fits lies in [low, high]; a text fits at fewer sizes as it grows.
    while (low < high) {
        // Rounding up keeps `middle` above `low`. With 12 and 13 left it tries 13; rounding down
        // would try 12 again and never end.
        const float middle = std::ceil((low + high) / 2);
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

GlyphQuad Typesetter::Impl::QuadOf(const GlyphImage& image, glm::vec2 origin) const {
    // The bearing measures upwards from the baseline while the box's y grows downwards, hence the
    // minus sign: an origin of (100, 50) with bearing (2, 15) puts the top left corner at (102,
    // 35).
    const glm::vec2 min = origin + glm::vec2(image.bearing.x, -image.bearing.y);
    const float page = float(atlas.PageSize());
    return {.min = min,
            .max = min + glm::vec2(image.place.size),
            .uvMin = glm::vec2(image.place.origin) / page,
            .uvMax = glm::vec2(image.place.origin + image.place.size) / page,
            .page = image.place.page};
}

void Typesetter::Impl::Draw(const SetLine& line, const TextLine& placed, const Arrangement& set, const TextStyle& style,
                            std::vector<GlyphQuad>& outlines, std::vector<GlyphQuad>& fills) {
    const int pixels = int(set.size);
    const float gradientTop = placed.baseline - kGradientTopEm * set.size;
    float pen = placed.x;
    for (const ShapedGlyph& glyph : line.paragraph->glyphs) {
        // The glyphs cover the whole paragraph in visual order, so picking them by cluster gives
        // the line's own visual order, even where right-to-left text puts later characters first.
        // Skipped glyphs must not move the pen.
        if (glyph.cluster < line.range.begin || glyph.cluster >= line.range.end) continue;
        const float x = pen + glyph.xOffset * set.size;
        // The pen keeps its fraction and only the drawn origin is rounded, so rounding errors do
        // not add up along the line.
        pen += glyph.advance * set.size;
        if (glyph.index == 0) continue;
        // Whole pixels keep glyph bitmaps sharp, since each quad then covers its texels one to one.
        const glm::vec2 origin{std::nearbyint(x), std::nearbyint(placed.baseline - glyph.yOffset * set.size)};
        if (set.outline > 0) {
            const GlyphImage& image = glyphs.Get(glyph.face, glyph.index, pixels, set.outline);
            if (!image.empty) {
                GlyphQuad& quad = outlines.emplace_back(QuadOf(image, origin));
                quad.outline = true;
                quad.colours.fill(style.outlineColour);
            }
        }
        const GlyphImage& image = glyphs.Get(glyph.face, glyph.index, pixels, 0);
        if (image.empty) continue;
        GlyphQuad& quad = fills.emplace_back(QuadOf(image, origin));
        const glm::vec4 top = GradientAt(style, quad.min.y, gradientTop, placed.baseline);
        const glm::vec4 bottom = GradientAt(style, quad.max.y, gradientTop, placed.baseline);
        quad.colours = {top, top, bottom, bottom};
    }
}

void Typesetter::Impl::Place(const Arrangement& set, const TextStyle& style, glm::vec2 box, TextLayout& layout) {
    const glm::vec2 inner = box - 2 * set.outline;
    std::size_t kept = set.lines.size();
    if (style.overflow == Overflow::Truncate) {
        // Keeps the whole lines that fit, but at least one: 100 pixels at a line height of 30 keep
        // 3 lines.
        kept = std::clamp(std::size_t((inner.y + kFitSlack) / set.lineHeight), std::size_t(1), kept);
    }
    const float height = set.lineHeight * float(kept);
    float top = set.outline;
    // If the lines are taller than the box the offset is negative, so centred text runs over both
    // edges equally and bottom-aligned text runs over the top.
    if (style.vertical == VerticalAlign::Middle) top += (inner.y - height) / 2;
    if (style.vertical == VerticalAlign::Bottom) top += inner.y - height;
    std::vector<GlyphQuad> fills;
    for (std::size_t i = 0; i < kept; ++i) {
        const SetLine& line = set.lines[i];
        const std::vector<int>& offsets = line.paragraph->text.offsets;
        // `offsets` has one entry past the last character, so a range that ends with the paragraph
        // can be looked up too. Adding the paragraph's start turns these into offsets in the whole
        // text.
        TextLine placed{.begin = line.paragraphStart + offsets[line.range.begin],
                        .end = line.paragraphStart + offsets[line.range.end],
                        .x = set.outline,
                        .width = line.range.width,
                        .baseline = top + set.lineHeight * float(i) + set.baselineDrop,
                        .brokenWord = line.range.brokenWord};
        if (style.horizontal == HorizontalAlign::Centre) placed.x += (inner.x - placed.width) / 2;
        if (style.horizontal == HorizontalAlign::Right) placed.x += inner.x - placed.width;
        Draw(line, placed, set, style, layout.quads, fills);
        layout.lines.push_back(placed);
    }
    // Fills wait until the outlines of all kept lines are in, so the outline of one line cannot
    // cover the letters of its neighbour.
    layout.quads.insert(layout.quads.end(), fills.begin(), fills.end());
}

Typesetter::Typesetter(const std::filesystem::path& contentFolder)
    : impl_(std::make_unique<Impl>(contentFolder / kFontsFolder)) {}

Typesetter::~Typesetter() = default;

TextLayout Typesetter::Layout(std::string_view text, const TextStyle& style, glm::vec2 box, std::string_view language) {
    box = glm::max(box, glm::vec2(0));
    const float size = style.bestFit ? impl_->Fit(text, style, box, language) : WholeSize(style.size);
    const Arrangement set = impl_->Arrange(text, style, language, size, box.x);
    // Extent and fit describe the full arrangement, including lines that Place then drops under
    // Truncate.
    TextLayout layout{.size = size,
                      .extent = glm::vec2(set.widest, set.Height()) + 2 * set.outline,
                      .fits = set.Fits(box - 2 * set.outline),
                      .rightToLeft = set.paragraphs.front()->rightToLeft};
    impl_->Place(set, style, box, layout);
    return layout;
}

// Uses the style's own size even when best fit is on. `maxWidth` includes the outline, as the
// box's width does in Layout.
glm::vec2 Typesetter::Measure(std::string_view text, const TextStyle& style, std::string_view language,
                              float maxWidth) {
    const Arrangement set = impl_->Arrange(text, style, language, WholeSize(style.size), maxWidth);
    return glm::vec2(set.widest, set.Height()) + 2 * set.outline;
}

const GlyphAtlas& Typesetter::Atlas() const {
    return impl_->atlas;
}

}  // namespace engine
