#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TextPicture.h"
#include "engine/core/Faults.h"
#include "engine/text/Typesetter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The baked content lies beside the test program.
fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

const std::string kArabicWelcome = "مرحبا بك في اللعبة";
const std::string kJapaneseWelcome = "おもちゃ箱へようこそ";
constexpr glm::vec2 kWideBox{2000, 400};

class TypesetterTest : public testing::Test {
protected:
    static void SetUpTestSuite() { typesetter = std::make_unique<Typesetter>(ProgramFolder() / "content"); }
    static void TearDownTestSuite() { typesetter.reset(); }
    void SetUp() override { ResetFaults(); }

    static TextStyle Plain(float size = 40) { return {.size = size}; }
    static TextLayout Set(std::string_view text, const TextStyle& style, glm::vec2 box, std::string_view language) {
        return typesetter->Layout(text, style, box, language);
    }
    /// The text of a laid-out line.
    static std::string_view LineText(std::string_view text, const TextLine& line) {
        return text.substr(line.begin, line.end - line.begin);
    }
    static std::vector<glm::vec2> QuadSizes(const TextLayout& layout, std::size_t from, std::size_t count) {
        std::vector<glm::vec2> sizes;
        for (std::size_t i = from; i < from + count; ++i) sizes.push_back(layout.quads[i].max - layout.quads[i].min);
        return sizes;
    }

    static inline std::unique_ptr<Typesetter> typesetter;
};

TEST_F(TypesetterTest, ArabicJoinsIntoFewerGlyphsAndRunsRightToLeft) {
    // Lam and alef join into one ligature glyph.
    const TextLayout peace = Set("سلام", Plain(), kWideBox, "ar");
    EXPECT_TRUE(peace.rightToLeft);
    EXPECT_LT(peace.quads.size(), 4u);

    // Joined letters take other forms than alone: the word is not its letters set side by side.
    const TextLayout welcome = Set("مرحبا", Plain(), kWideBox, "ar");
    float apart = 0;
    for (const char* letter : {"م", "ر", "ح", "ب", "ا"}) apart += Set(letter, Plain(), kWideBox, "ar").lines[0].width;
    EXPECT_LT(welcome.lines[0].width, apart - 1);

    // The first word stands rightmost: the last glyphs from the left are those of "مرحبا".
    const TextLayout two = Set("مرحبا بك", Plain(), kWideBox, "ar");
    const std::size_t first = welcome.quads.size();
    ASSERT_GT(two.quads.size(), first);
    EXPECT_EQ(QuadSizes(two, two.quads.size() - first, first), QuadSizes(welcome, 0, first));
    EXPECT_LT(two.quads.front().max.x, two.quads[two.quads.size() - first].min.x);
    EXPECT_EQ(FaultCount(), 0);
}

TEST_F(TypesetterTest, LatinAndDigitsFallBackToFacesThatHaveThem) {
    // Latin inside Arabic comes from the round face: its glyphs match those of the same word in English, and stand
    // left of the Arabic, since the paragraph reads right to left.
    const TextLayout english = Set("Toys", Plain(), kWideBox, "en");
    const TextLayout mixed = Set("مرحبا Toys", Plain(), kWideBox, "ar");
    ASSERT_EQ(mixed.quads.size(), english.quads.size() + Set("مرحبا", Plain(), kWideBox, "ar").quads.size());
    EXPECT_EQ(QuadSizes(mixed, 0, 4), QuadSizes(english, 0, 4));

    // Arabic in English, digits and Latin in Japanese, Korean and Chinese all find glyphs.
    for (const auto& [text, language] : std::vector<std::pair<std::string, std::string>>{{"Level 12 مرحبا", "en"},
                                                                                         {"レベル10 OK", "ja"},
                                                                                         {"레벨 10", "ko"},
                                                                                         {"第3关", "zh-CN"},
                                                                                         {"第3關", "zh-hant"}}) {
        const TextLayout layout = Set(text, Plain(), kWideBox, language);
        EXPECT_FALSE(layout.quads.empty()) << text;
    }
    EXPECT_EQ(FaultCount(), 0);
}

TEST_F(TypesetterTest, ALineIsAsTallAsTheFacesThatDrawIt) {
    // Digits in Arabic come from the round face and stand as they do in English: the same glyphs on the same
    // baseline, and best fit gives them the same size in a tight box.
    const TextStyle fitted{.size = 80, .bestFit = true, .minSize = 8};
    for (const std::string& digits : {std::string("500"), std::string("29:47")}) {
        const TextLayout english = Set(digits, Plain(), kWideBox, "en");
        const TextLayout arabic = Set(digits, Plain(), kWideBox, "ar");
        EXPECT_EQ(QuadSizes(arabic, 0, arabic.quads.size()), QuadSizes(english, 0, english.quads.size())) << digits;
        EXPECT_FLOAT_EQ(arabic.lines.at(0).baseline, english.lines.at(0).baseline) << digits;
        EXPECT_EQ(Set(digits, fitted, {300, 50}, "ar").size, Set(digits, fitted, {300, 50}, "en").size) << digits;
    }
    // A line with Arabic letters makes room for their marks, and so does one that mixes them into English.
    const float latin = Set("12", Plain(), kWideBox, "ar").extent.y;
    EXPECT_GT(Set("مرحبا 12", Plain(), kWideBox, "ar").extent.y, latin + 4);
    EXPECT_GT(Set("Level 12 مرحبا", Plain(), kWideBox, "en").extent.y, latin + 4);
    // An empty text takes the language's first face: a blank line is as tall as a line of round lettering.
    EXPECT_FLOAT_EQ(Set("", Plain(), kWideBox, "ar").extent.y, latin);
}

TEST_F(TypesetterTest, CjkWrapsWithoutSpacesButNotBeforeClosingPunctuation) {
    const TextStyle style = Plain();
    const TextLayout wrapped = Set(kJapaneseWelcome, style, {170, 400}, "ja");
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (const TextLine& line : wrapped.lines) EXPECT_FALSE(line.brokenWord);
    EXPECT_TRUE(wrapped.fits);

    // Room for exactly "おもちゃ箱へ": the full stop may not start the next line, so "へ" goes down with it.
    const std::string text = "おもちゃ箱へ。ようこそ";
    const float room = typesetter->Measure("おもちゃ箱へ", style, "ja").x;
    const TextLayout layout = Set(text, style, {room + 1, 400}, "ja");
    ASSERT_GE(layout.lines.size(), 2u);
    EXPECT_EQ(LineText(text, layout.lines[0]), "おもちゃ箱");
    EXPECT_TRUE(LineText(text, layout.lines[1]).starts_with("へ。"));
}

TEST_F(TypesetterTest, WrapsAtSpacesAndBreaksAtLineFeeds) {
    const std::string text = "Tap three toys\nalike";
    const TextStyle style = Plain(30);
    const float room = typesetter->Measure("Tap three", style, "en").x;
    const TextLayout layout = Set(text, style, {room + 2, 400}, "en");
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(LineText(text, layout.lines[0]), "Tap three");
    EXPECT_EQ(LineText(text, layout.lines[1]), "toys");
    EXPECT_EQ(LineText(text, layout.lines[2]), "alike");
    EXPECT_LT(layout.lines[0].baseline, layout.lines[1].baseline);

    // Without wrapping only the line feed breaks, and a narrow box no longer fits.
    TextStyle single = style;
    single.wrap = false;
    const TextLayout unwrapped = Set(text, single, {room + 2, 400}, "en");
    EXPECT_EQ(unwrapped.lines.size(), 2u);
    EXPECT_FALSE(unwrapped.fits);
    EXPECT_EQ(typesetter->Measure(text, single, "en"), unwrapped.extent);

    // Truncation drops the lines below the box, keeping whole lines only.
    TextStyle truncated = style;
    truncated.overflow = Overflow::Truncate;
    const float lineHeight = layout.lines[1].baseline - layout.lines[0].baseline;
    const TextLayout cropped = Set(text, truncated, {room + 2, 2.5f * lineHeight}, "en");
    ASSERT_EQ(cropped.lines.size(), 2u);
    EXPECT_EQ(LineText(text, cropped.lines[1]), "toys");
    EXPECT_FALSE(cropped.fits);

    // A word wider than the box is cut, and the layout says it does not fit.
    const TextLayout cut = Set("Supercalifragilistic", style, {60, 400}, "en");
    EXPECT_GT(cut.lines.size(), 1u);
    EXPECT_TRUE(cut.lines[0].brokenWord);
    EXPECT_FALSE(cut.fits);
}

TEST_F(TypesetterTest, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        std::string text;
        std::string language;
        glm::vec2 box;
    };
    const std::vector<Case> cases = {{"Tap three toys alike to clear them", "en", {220, 90}},
                                     {"Tap three toys alike to clear them", "en", {600, 60}},
                                     {kArabicWelcome, "ar", {180, 120}},
                                     {kJapaneseWelcome, "ja", {150, 100}},
                                     {"OK", "en", {2000, 2000}}};
    for (const Case& c : cases) {
        TextStyle style{.size = 80, .bestFit = true, .minSize = 8, .outlineWidth = 4};
        const TextLayout fitted = Set(c.text, style, c.box, c.language);
        EXPECT_TRUE(fitted.fits) << c.text;
        EXPECT_LE(fitted.extent.x, c.box.x) << c.text;
        EXPECT_LE(fitted.extent.y, c.box.y) << c.text;
        if (fitted.size == style.size) continue;
        // One pixel larger, with the outline scaled alike, no longer fits.
        style.bestFit = false;
        style.outlineWidth = style.outlineWidth * (fitted.size + 1) / style.size;
        style.size = fitted.size + 1;
        EXPECT_FALSE(Set(c.text, style, c.box, c.language).fits) << c.text << " at " << style.size;
    }
    EXPECT_EQ(Set("OK", {.size = 80, .bestFit = true}, {2000, 2000}, "en").size, 80);

    // When even the smallest size does not fit, the smallest is used.
    EXPECT_EQ(Set(kArabicWelcome, {.size = 40, .bestFit = true, .minSize = 20}, {10, 10}, "ar").size, 20);
}

TEST_F(TypesetterTest, MissingGlyphCountsOneFaultAndDrawsNothing) {
    const std::string text = "A\U0010FFFDB\U0010FFFD";
    const TextLayout first = Set(text, Plain(), kWideBox, "en");
    const TextLayout again = Set(text + " C", Plain(), kWideBox, "en");
    EXPECT_EQ(FaultCount(), 1);
    EXPECT_EQ(first.quads.size(), 2u);
    EXPECT_EQ(again.quads.size(), 3u);
    // Malformed UTF-8 is one fault for its text, however many bad bytes it holds.
    EXPECT_EQ(Set("A\xFF\xC0Z", Plain(), kWideBox, "en").quads.size(), 2u);
    EXPECT_EQ(FaultCount(), 2);
    ResetFaults();
}

TEST_F(TypesetterTest, AlignmentOffsetsTheLinesInsideTheBox) {
    const glm::vec2 box{500, 300};
    TextStyle style = Plain();
    style.outlineWidth = 3;
    const TextLayout reference = Set("Play", style, box, "en");
    const glm::vec2 spare = box - reference.extent;
    const struct {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        glm::vec2 shift;
    } cases[] = {{HorizontalAlign::Left, VerticalAlign::Top, {0, 0}},
                 {HorizontalAlign::Centre, VerticalAlign::Middle, spare / 2.0f},
                 {HorizontalAlign::Right, VerticalAlign::Bottom, spare},
                 {HorizontalAlign::Right, VerticalAlign::Top, {spare.x, 0}}};
    EXPECT_FLOAT_EQ(reference.lines[0].x, style.outlineWidth);
    for (const auto& c : cases) {
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const TextLine line = Set("Play", style, box, "en").lines.at(0);
        EXPECT_NEAR(line.x - reference.lines[0].x, c.shift.x, 0.01f);
        EXPECT_NEAR(line.baseline - reference.lines[0].baseline, c.shift.y, 0.01f);
    }
    // Right to left text keeps the alignment it is given.
    style.horizontal = HorizontalAlign::Left;
    EXPECT_FLOAT_EQ(Set(kArabicWelcome, style, box, "ar").lines.at(0).x, style.outlineWidth);
}

TEST_F(TypesetterTest, OutlinesComeFirstAndTheFillCarriesTheGradient) {
    const TextStyle style{.size = 48,
                          .top = {1, 1, 0, 1},
                          .bottom = {1, 0.4f, 0, 1},
                          .outlineColour = {0.3f, 0, 0.4f, 1},
                          .outlineWidth = 4};
    const TextLayout layout = Set("Hi", style, kWideBox, "en");
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_TRUE(layout.quads[0].outline && layout.quads[1].outline);
    EXPECT_FALSE(layout.quads[2].outline || layout.quads[3].outline);
    for (const GlyphQuad& quad : layout.quads) {
        EXPECT_LE(quad.uvMin.x, quad.uvMax.x);
        if (quad.outline) {
            EXPECT_EQ(quad.colours[0], style.outlineColour);
            continue;
        }
        // "H" spans from about the capitals' top to the baseline, so its corners take both ends of the gradient.
        EXPECT_GT(quad.colours[0].g, quad.colours[3].g);
        EXPECT_EQ(quad.colours[0], quad.colours[1]);
        EXPECT_EQ(quad.colours[2], quad.colours[3]);
    }
    // The outline's bitmap is the fill's grown by the width on each side.
    const glm::vec2 grown = (layout.quads[0].max - layout.quads[0].min) - (layout.quads[2].max - layout.quads[2].min);
    EXPECT_NEAR(grown.x, 2 * style.outlineWidth, 1.5f);
    EXPECT_NEAR(grown.y, 2 * style.outlineWidth, 1.5f);
}

TEST_F(TypesetterTest, PreviewPicturesShowOutlinedGradientLettering) {
    const fs::path folder = ProgramFolder() / "text-preview";
    fs::create_directories(folder);
    const TextStyle style{.size = 56,
                          .horizontal = HorizontalAlign::Centre,
                          .vertical = VerticalAlign::Middle,
                          .top = {1, 0.97f, 0.55f, 1},
                          .bottom = {1, 0.62f, 0.1f, 1},
                          .outlineColour = {0.42f, 0.17f, 0.05f, 1},
                          .outlineWidth = 5};
    const glm::vec2 box{640, 130};
    const std::pair<std::string, std::string> texts[] = {
        {"Toy Box Match! 123", "en"}, {kArabicWelcome, "ar"}, {kJapaneseWelcome, "ja"}, {"Level 3 · أهلا 2", "ar"}};
    TextPicture picture(int(box.x), int(box.y) * int(std::size(texts)), {0.36f, 0.72f, 0.93f, 1});
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const TextLayout layout = Set(texts[i].first, style, box, texts[i].second);
        EXPECT_TRUE(layout.fits) << texts[i].first;
        picture.Draw(layout, typesetter->Atlas(), {0, box.y * float(i)});
    }
    picture.WritePng(folder / "lettering.png");
    EXPECT_TRUE(fs::exists(folder / "lettering.png"));

    // The same lettering must stay crisp and bold from small labels to large titles.
    TextPicture sizes(int(box.x), 360, {0.36f, 0.72f, 0.93f, 1});
    float y = 0;
    for (const float size : {20.0f, 32.0f, 80.0f}) {
        TextStyle sized = style;
        sized.size = size;
        sized.outlineWidth = style.outlineWidth * size / style.size;
        const TextLayout layout = Set("Coins 1,250 · 箱 · مرحبا", sized, {box.x, size * 1.6f}, "en");
        sizes.Draw(layout, typesetter->Atlas(), {0, y});
        y += layout.extent.y + 10;
    }
    sizes.WritePng(folder / "sizes.png");
    EXPECT_EQ(FaultCount(), 0);
}

}  // namespace
}  // namespace engine
