/*
 * Bakes small SVG pictures into atlas pages and checks the pixels, the JSON index and the error
 * texts. Sources are drawn at twice their authored size, framed with copies of their edge pixels
 * and packed; the index then tells where each sprite lies, in page pixels, beside its authored
 * size and borders. The packer is also tested alone, on sizes and names without pictures. Page
 * sets decide which sprites share pages, and aliases add names for pictures already there. One
 * test works on real files in a temporary folder, where each bake builds on what the one before
 * left on disk.
 */
#include "bake/sprites/SpriteBake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "bake/sprites/AtlasPacker.h"
#include "engine/fields/Json.h"

namespace bake {
namespace {

/// An SVG of one solid rectangle, opaque to its edges.
std::string Solid(int width, int height, const char* colour) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">
<rect width="{0}" height="{1}" fill="{2}"/></svg>)",
                       width, height, colour);
}

// Widens the four channel bytes to ints, so that a failed comparison prints them as numbers. The
// position must lie inside the picture.
glm::ivec4 PixelOf(const Picture& picture, int x, int y) {
    const std::uint8_t* p = picture.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

TEST(SpriteBake, DrawsAtScaleExtrudesEdgesAndIndexesAuthoredSizesAndBorders) {
    const std::vector<SpriteSource> sources = {
        {"panels/red", "sprites/panels/red.svg", Solid(10, 6, "#FF0000")},
        // Left half blue, right half green, so that extrusion can be told from bleeding.
        {"panels/split", "sprites/panels/split.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="4" height="8" fill="#0000FF"/>
            <rect x="4" width="4" height="8" fill="#00FF00"/></svg>)"},
    };
    // The four borders all differ, so a swapped order would show in the index. The red sprite has
    // no entry and must get zeros.
    const BakedSpriteAtlas atlas = BakeSpriteAtlas(sources, R"({"panels/split": [3, 2, 1, 4]})");
    ASSERT_EQ(atlas.pages.size(), 1u);
    const Picture& page = atlas.pages[0];
    EXPECT_TRUE(page.width % 4 == 0 && page.height % 4 == 0 && page.width < 64 && page.height < 64)
        << "pages are cut down to their contents";

    // The index mixes two units: "size" stays in authored units, while "rect" is in page pixels
    // and so is "scale" times as large.
    const engine::Json index = engine::Json::Parse(atlas.index);
    EXPECT_EQ(index["scale"].AsInteger(), 2);
    EXPECT_EQ(index["pages"].Items()[0]["file"].AsText(), "atlas_0.png");
    EXPECT_EQ(index["pages"].Items()[0]["size"].Dump(), fmt::format("[{},{}]", page.width, page.height));
    const engine::Json& red = index["sprites"]["panels/red"];
    const engine::Json& split = index["sprites"]["panels/split"];
    EXPECT_EQ(red["size"].Dump(), "[10,6]");
    EXPECT_EQ(red["borders"].Dump(), "[0,0,0,0]");
    EXPECT_EQ(split["size"].Dump(), "[8,8]");
    EXPECT_EQ(split["borders"].Dump(), "[3,2,1,4]");

    const auto rectOf = [](const engine::Json& sprite) {
        const auto& r = sprite["rect"].Items();
        return glm::ivec4(r[0].AsInteger(), r[1].AsInteger(), r[2].AsInteger(), r[3].AsInteger());
    };
    const glm::ivec4 redRect = rectOf(red);
    const glm::ivec4 splitRect = rectOf(split);
    EXPECT_EQ(glm::ivec2(redRect.z, redRect.w), glm::ivec2(20, 12)) << "drawn at twice the authored size";
    // Two pixels of padding on every side, filled with the nearest edge pixel.
    for (int y = redRect.y - 2; y < redRect.y + redRect.w + 2; ++y) {
        for (int x = redRect.x - 2; x < redRect.x + redRect.z + 2; ++x) {
            ASSERT_EQ(PixelOf(page, x, y), glm::ivec4(255, 0, 0, 255)) << x << ", " << y;
        }
    }
    // The middle row keeps clear of the corners, where padding from two sides meets.
    const int middleY = splitRect.y + splitRect.w / 2;
    // This is the outermost padding column on the left. On the right the sprite's own last column
    // is x + 15, so x + 16 + 1 is the outermost there.
    EXPECT_EQ(PixelOf(page, splitRect.x - 2, middleY), glm::ivec4(0, 0, 255, 255)) << "left padding copies blue";
    EXPECT_EQ(PixelOf(page, splitRect.x + splitRect.z + 1, middleY), glm::ivec4(0, 255, 0, 255))
        << "right padding copies green";
    // Each sprite brings 2 pixels of padding, so 4 must lie between two rects on at least one
    // axis.
    const bool apart = redRect.x + redRect.z + 4 <= splitRect.x || splitRect.x + splitRect.z + 4 <= redRect.x ||
                       redRect.y + redRect.w + 4 <= splitRect.y || splitRect.y + splitRect.w + 4 <= redRect.y;
    EXPECT_TRUE(apart) << "padded rects do not overlap";
}

TEST(SpriteBake, FailsNamingTheFileAndThePlace) {
    // Baked in every case below, so a failure comes from the extra source or the slice table and
    // not from an empty list.
    const SpriteSource good{"icons/star", "sprites/icons/star.svg", Solid(8, 8, "#FFCC00")};
    struct Case {
        const char* what;
        SpriteSource extra;
        std::string slices;
        std::vector<std::string> named;
    };
    // Borders of 4 and 4 use up all 8 units of the star and leave nothing to stretch, which is why
    // [4, 1, 4, 1] is refused. The misspelt "icons/starr" must be reported, not skipped.
    const Case cases[] = {
        {"an SVG that does not parse",
         {"icons/bad", "sprites/icons/bad.svg", "<svg><rect"},
         "",
         {"sprites/icons/bad.svg"}},
        {"an SVG without a size",
         {"icons/sizeless", "sprites/icons/sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"},
         "",
         {"sprites/icons/sizeless.svg"}},
        {"a slice for no sprite", {}, R"({"icons/starr": [1, 1, 1, 1]})", {"sprites/slices.json", "icons/starr"}},
        {"borders without a middle", {}, R"({"icons/star": [4, 1, 4, 1]})", {"sprites/slices.json", "icons/star"}},
        {"borders that are not four", {}, R"({"icons/star": [1, 1]})", {"sprites/slices.json", "icons/star"}},
        {"a negative border", {}, R"({"icons/star": [1, -1, 1, 1]})", {"sprites/slices.json", "icons/star"}},
        {"a slice table that is not JSON", {}, "{", {"sprites/slices.json"}},
    };
    for (const Case& c : cases) {
        std::vector<SpriteSource> sources{good};
        // An extra without a name means that the case is about the slice table alone.
        if (!c.extra.name.empty()) sources.push_back(c.extra);
        try {
            BakeSpriteAtlas(sources, c.slices);
            // Reached only when nothing was thrown. Without it, a case that bakes would pass
            // unnoticed.
            ADD_FAILURE() << c.what << " bakes";
        } catch (const std::runtime_error& error) {
            for (const std::string& name : c.named) {
                EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << c.what << ": " << error.what();
            }
        }
    }
}

TEST(AtlasPacker, KeepsPaddedRectsApartInsideTheirPagesAndOpensPagesAsNeeded) {
    // The fixed seed gives the same rects on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(4, 200);
    std::vector<glm::ivec2> sizes;
    std::vector<std::string> names;
    // Sides average 102, so 150 rects cover about 1.56 million pixels, close to six pages of 512
    // by 512.
    for (int i = 0; i < 150; ++i) {
        sizes.push_back({side(random), side(random)});
        names.push_back("sprite " + std::to_string(i));
    }
    constexpr int kPage = 512;
    constexpr int kPadding = 2;
    const PackedAtlas atlas = PackAtlas(sizes, names, kPage, kPadding);
    EXPECT_GT(atlas.pages.size(), 1u) << "the rects need more than one page";
    for (std::size_t a = 0; a < sizes.size(); ++a) {
        // Placements come back in the order of the sizes passed in, whatever order the packer
        // worked in.
        const Placement& p = atlas.placements[a];
        // Must hold before the page is looked up. The cast turns a negative page into a huge
        // number, so that fails here too.
        ASSERT_LT(std::size_t(p.page), atlas.pages.size());
        const glm::ivec2 pageSize = atlas.pages[std::size_t(p.page)];
        // A position is that of the rect without its padding, which must still fit on all four
        // sides: on a 512 page a rect 200 wide can start anywhere from 2 to 310.
        EXPECT_TRUE(p.position.x >= kPadding && p.position.y >= kPadding &&
                    p.position.x + sizes[a].x + kPadding <= pageSize.x &&
                    p.position.y + sizes[a].y + kPadding <= pageSize.y)
            << names[a] << " leaves its page";
        for (std::size_t b = a + 1; b < sizes.size(); ++b) {
            const Placement& q = atlas.placements[b];
            // Rects on different pages may have the same position.
            if (p.page != q.page) continue;
            const bool apart = p.position.x + sizes[a].x + 2 * kPadding <= q.position.x ||
                               q.position.x + sizes[b].x + 2 * kPadding <= p.position.x ||
                               p.position.y + sizes[a].y + 2 * kPadding <= q.position.y ||
                               q.position.y + sizes[b].y + 2 * kPadding <= p.position.y;
            EXPECT_TRUE(apart) << names[a] << " and " << names[b] << " overlap";
        }
    }
    for (glm::ivec2 page : atlas.pages) {
        // Pages are cut down to their contents but rounded up to a multiple of 4, so they may be
        // smaller than 512 on either side.
        EXPECT_TRUE(page.x <= kPage && page.y <= kPage && page.x % 4 == 0 && page.y % 4 == 0);
    }
    try {
        // The names serve the error text only: 600 does not fit 512, and the message must tell
        // which picture to shrink.
        PackAtlas({{10, 10}, {600, 10}}, {"small", "sprites/wide.svg"}, kPage, kPadding);
        ADD_FAILURE() << "a rect wider than a page packs";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("sprites/wide.svg"), std::string::npos);
    }
}

TEST(AtlasPacker, GivesARectTooBigForAPageAPageOfItsOwnUpToTheLargest) {
    constexpr int kPage = 64;
    constexpr int kLargest = 128;
    const PackedAtlas atlas =
        PackAtlas({{10, 10}, {100, 20}, {12, 12}, {30, 90}}, {"a", "wide", "b", "tall"}, kPage, 2, kLargest);
    ASSERT_EQ(atlas.pages.size(), 3u) << "the small ones share a page; each big one has one";
    // The big rects take the first pages in the order given, and the small ones follow on page 2.
    EXPECT_EQ(atlas.placements[1].page, 0);
    EXPECT_EQ(atlas.placements[3].page, 1);
    EXPECT_EQ(atlas.pages[0], glm::ivec2(104, 24)) << "a page of its own is cut down to it";
    // 34 by 94 is rounded up to multiples of 4.
    EXPECT_EQ(atlas.pages[1], glm::ivec2(36, 96));
    EXPECT_EQ(atlas.placements[1].position, glm::ivec2(2));
    EXPECT_EQ(atlas.placements[0].page, 2);
    EXPECT_EQ(atlas.placements[2].page, 2);
    EXPECT_LE(atlas.pages[2].x, kPage);
    try {
        // 130 is over the largest page even before padding, so no page of its own can hold it.
        PackAtlas({{10, 10}, {130, 10}}, {"small", "sprites/huge.svg"}, kPage, 2, kLargest);
        ADD_FAILURE() << "a rect wider than the largest page packs";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("sprites/huge.svg"), std::string::npos);
    }
}

TEST(SpriteBake, PacksEachPageSetAndEveryOtherFolderOnPagesOfTheirOwn) {
    std::vector<SpriteSource> sources = {
        {"menu/frame", "sprites/menu/frame.svg", Solid(20, 20, "#FF0000")},
        {"buttons/pause", "sprites/buttons/pause.svg", Solid(10, 10, "#00FF00")},
        {"backgrounds/room", "sprites/backgrounds/room.svg", Solid(16, 16, "#0000FF")},
        {"icons/star", "sprites/icons/star.svg", Solid(8, 8, "#FFFF00")},
        {"backgrounds/menu", "sprites/backgrounds/menu.svg", Solid(30, 30, "#00FFFF")},
        {"menu/tab", "sprites/menu/tab.svg", Solid(6, 6, "#FF00FF")},
    };
    SpriteAtlasOptions options;
    // A member may be a folder, like "icons", or a single sprite, like "backgrounds/room".
    options.pageSets = ReadPageSets(R"({"hud": ["buttons", "icons"], "level": ["backgrounds/room"]})");
    // Bakes the list and returns each sprite's page by name. The map sorts by name, so two results
    // compare equal whatever order the sources came in.
    const auto pagesOf = [&](const std::vector<SpriteSource>& list) {
        const engine::Json index = engine::Json::Parse(BakeSpriteAtlas(list, "", options).index);
        std::map<std::string, std::int64_t> pages;
        for (const auto& [name, sprite] : index["sprites"].Members()) pages[name] = sprite["page"].AsInteger();
        EXPECT_EQ(index["pages"].Items().size(), 4u);
        return pages;
    };
    const std::map<std::string, std::int64_t> pages = pagesOf(sources);
    EXPECT_EQ(pages.at("buttons/pause"), 0) << "the sets come first, in their order";
    EXPECT_EQ(pages.at("icons/star"), 0);
    EXPECT_EQ(pages.at("backgrounds/room"), 1) << "a sprite named in a set leaves its folder";
    EXPECT_EQ(pages.at("backgrounds/menu"), 2) << "then the other folders, each on its own, by name";
    EXPECT_EQ(pages.at("menu/frame"), 3);
    EXPECT_EQ(pages.at("menu/tab"), 3);
    // The count must agree with what the bake makes: two sets and two remaining folders.
    EXPECT_EQ(CountSpritePages(sources, options), 4);
    // Reverses the list itself, so the bake below sees the same sprites in the opposite order.
    std::ranges::reverse(sources);
    EXPECT_EQ(pagesOf(sources), pages) << "the order the sources are found in changes nothing";
}

TEST(SpriteBake, FailsOnAPageSetTableThatIsWrong) {
    const std::vector<SpriteSource> sources = {{"icons/star", "sprites/icons/star.svg", Solid(8, 8, "#FFCC00")}};
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> named;
    };
    // The quotes in "'icon'" make sure that the message gives the exact member, since the bare
    // word would also be found inside "icons".
    const Case cases[] = {
        {"not JSON", "{", {"sprites/pages.json"}},
        {"a set that is not a list", R"({"hud": "icons"})", {"sprites/pages.json", "hud"}},
        {"an empty set", R"({"hud": []})", {"sprites/pages.json", "hud"}},
        {"a member that is not a name", R"({"hud": [3]})", {"sprites/pages.json", "hud"}},
        {"a member named twice", R"({"hud": ["icons", "icons"]})", {"sprites/pages.json", "hud", "icons"}},
        {"a member in two sets", R"({"hud": ["icons"], "menu": ["icons"]})", {"sprites/pages.json", "menu", "icons"}},
        {"a member that names nothing", R"({"hud": ["icon"]})", {"sprites/pages.json", "hud", "'icon'"}},
        {"a sprite that does not exist", R"({"hud": ["icons/moon"]})", {"sprites/pages.json", "icons/moon"}},
    };
    for (const Case& c : cases) {
        try {
            SpriteAtlasOptions options;
            // Reading and baking share the try block because the table alone cannot show whether a
            // member exists; that needs the sources.
            options.pageSets = ReadPageSets(c.table);
            BakeSpriteAtlas(sources, "", options);
            ADD_FAILURE() << c.what << " bakes";
        } catch (const std::runtime_error& error) {
            for (const std::string& name : c.named) {
                EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << c.what << ": " << error.what();
            }
        }
    }
}

TEST(SpriteBake, RebakesWhenASourceOrTheSliceTableChangesAndDropsPagesNoLongerMade) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's files. Ids are reused,
    // so anything left under the name is removed first.
    const fs::path root = fs::temp_directory_path() / ("sprite-bake-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets/sprites/icons");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next bake. Writing an existing file replaces its contents.
    const auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(root / file) << text; };
    // Each call makes a new Bakery, so nothing is carried over in memory and changes must be
    // noticed from the files. Finish comes before the index is read, or the index could be an old
    // one.
    const auto bake = [&] {
        Bakery bakery(root / "assets", root / "content");
        AddSpriteJobs(bakery);
        bakery.Finish();
        return engine::Json::Parse(ReadFile(root / "content/sprites/sprites.json"));
    };
    write("assets/sprites/icons/a.svg", Solid(8, 8, "#FF0000"));
    write("assets/sprites/icons/big.svg", Solid(700, 700, "#00FF00"));
    write("assets/sprites/icons/other.svg", Solid(700, 700, "#0000FF"));
    write("assets/sprites/slices.json", R"({"icons/a": [1, 1, 1, 1]})");
    EXPECT_EQ(bake()["pages"].Items().size(), 3u) << "each sprite of 1400 px at 2x takes a page of its own";
    EXPECT_TRUE(fs::exists(root / "content/sprites/atlas_2.png"));
    // Nothing was written since the last bake, so the index must still hold. The small icon sits
    // after the two big ones, on page 2.
    EXPECT_EQ(bake()["sprites"]["icons/a"]["page"].AsInteger(), 2);
    write("assets/sprites/pages.json", R"({"small": ["icons/a"]})");
    EXPECT_EQ(bake()["sprites"]["icons/a"]["page"].AsInteger(), 0) << "a new page set rebakes";

    // Two changes go into one bake: new borders and a source that is gone. The set keeps page 0
    // and the other big icon takes page 1, so atlas_2.png has to be deleted.
    write("assets/sprites/slices.json", R"({"icons/a": [2, 3, 2, 3]})");
    fs::remove(root / "assets/sprites/icons/big.svg");
    const engine::Json index = bake();
    EXPECT_EQ(index["sprites"]["icons/a"]["borders"].Dump(), "[2,3,2,3]");
    // Find gives null for a name that is not in the index, so the removed sprite must leave no
    // entry.
    EXPECT_EQ(index["sprites"].Find("icons/big"), nullptr);
    EXPECT_TRUE(fs::exists(root / "content/sprites/atlas_1.png"));
    EXPECT_FALSE(fs::exists(root / "content/sprites/atlas_2.png"));
    fs::remove_all(root);
}

TEST(SpriteBake, AnAliasShowsItsTargetsPictureAndMustNameOne) {
    // The duck's sprite name and file name differ, and the alias below refers to the sprite name.
    const std::vector<SpriteSource> sources = {{"toys/duck", "icons/duck.png", Solid(12, 10, "#FFCC00")},
                                               {"cards/bg_1", "sprites/cards/bg_1.svg", Solid(6, 8, "#00FF00")}};
    SpriteAtlasOptions options;
    options.aliases = {{"cards/card_icon_1034", "toys/duck"}};
    const engine::Json index = engine::Json::Parse(BakeSpriteAtlas(sources, "", options).index);
    // The whole entry is compared, so the alias shares page, rect, size and borders with its
    // target instead of getting a second copy of the picture.
    EXPECT_EQ(index["sprites"]["cards/card_icon_1034"].Dump(), index["sprites"]["toys/duck"].Dump());

    // The first alias points to a sprite that does not exist; the second would take the name of a
    // real sprite. Both errors must name the alias.
    for (const auto& [alias, target] : std::vector<std::pair<std::string, std::string>>{
             {"cards/card_icon_1", "toys/none"}, {"cards/bg_1", "toys/duck"}}) {
        options.aliases = {{alias, target}};
        try {
            BakeSpriteAtlas(sources, "", options);
            ADD_FAILURE() << alias << " -> " << target << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(alias), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace bake
