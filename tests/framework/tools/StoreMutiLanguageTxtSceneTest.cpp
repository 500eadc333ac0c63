/*
 * Builds a small language folder tree on disk, lets the tool write its picture lists and compares
 * the JSON text exactly. The lookup of a translated texture name is checked at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/tools/StoreMutiLanguageTxtScene.h"
#include "support/TempFolder.h"

namespace Qv::RDCenter {
namespace {

// A file that can't be opened yields an empty text, so a list that was never written fails the
// comparison.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StoreMutiLanguageTxtSceneTest, ListsOnlyPicturesAndSkipsMissingFolders) {
    engine::testing::TempFolder folder;
    const auto castle = folder / "MutiLanguage" / "en" / "CastleIn";
    const auto entry = folder / "MutiLanguage" / "ja" / "EntryScene";
    std::filesystem::create_directories(castle);
    std::filesystem::create_directories(entry);
    // "a.png.meta" contains the picture ending but doesn't end in it. Each temporary stream closes
    // at once, so the files are complete before the scan.
    for (const char* name : {"a.png", "a.png.meta", "b.txt"}) std::ofstream(castle / name) << "x";
    std::ofstream(entry / "notes.txt") << "x";
    // An earlier result must be replaced, even when no picture is found.
    std::ofstream(entry / "EntrySceneMutiLg.json") << "old";

    StoreMutiLanguageTxtScene tool;
    tool.GeneralJson(folder.Path());
    EXPECT_EQ(Read(castle / "CastleInTexsMutiLg.json"), R"({"data":["a.png"]})");
    EXPECT_EQ(Read(entry / "EntrySceneMutiLg.json"), R"({"data":[]})");
    EXPECT_FALSE(std::filesystem::exists(folder / "MutiLanguage" / "es"));

    tool.riBenTxtImgS = {"title_start_ja", "title_shop_ja"};
    EXPECT_EQ(tool.GetTheTex("title_shop", 5), "title_shop_ja");
    EXPECT_EQ(tool.GetTheTex("title_shop", 0), std::nullopt);
    EXPECT_EQ(tool.GetTheTex("title_shop", 9), std::nullopt);
}

}  // namespace
}  // namespace Qv::RDCenter
