/*
 * Runs text loading and the string table against real files in a temporary content folder that the
 * fixture builds before a test and deletes after it. The content folder, the fault count and the
 * string table are shared by the whole process, so the tests put them back when they finish. A
 * load started here delivers its result only when the main-thread queue is drained.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/StringTable.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"

namespace engine {
namespace {

class Assets : public testing::Test {
protected:
    void SetUp() override {
        ResetFaults();
        previous_ = ContentFolder();
        // The process id keeps test processes that run at the same time out of one another's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "strings");
        std::ofstream(folder_ / "hello.txt") << "hello";
        SetContentFolder(folder_);
    }
    void TearDown() override {
        // The old folder goes back before the temporary one is deleted, so the content folder does
        // not name a directory that is gone.
        SetContentFolder(previous_);
        std::filesystem::remove_all(folder_);
        ResetFaults();
    }
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(Assets, LoadsCompleteOnALaterFrameAndAMissingOneFails) {
    std::string text;
    std::string error;
    AssetLoader::LoadText("hello.txt").Then([&](const std::string& loaded) { text = loaded; });
    AssetLoader::LoadText("absent.txt").Catch([&](const std::string& message) { error = message; });
    EXPECT_EQ(text, "") << "a load never completes inside the call";
    DrainMainThreadQueue();
    EXPECT_EQ(text, "hello");
    EXPECT_NE(error.find("absent.txt"), std::string::npos);
    // The failed load counts as a fault even though its Catch handler took the message.
    EXPECT_EQ(FaultCount(), 1);
    EXPECT_EQ(AssetLoader::LoadTextNow("hello.txt"), "hello");
    EXPECT_THROW(AssetLoader::LoadBytesNow("../outside"), std::runtime_error);
    EXPECT_FALSE(AssetLoader::Exists("/etc/passwd"));
}

TEST_F(Assets, StringsSwitchLanguageAndTellAbsentFromEmpty) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    std::ofstream(folder_ / "strings" / "common.json")
        << R"({"Common_OK": {"en": "OK", "es": "Aceptar", "pt": "OK", "ar": "حسنًا", "ja": "OK", "ko": "확인",
               "zh-CN": "确定", "zh-hant": "確定"},
              "Empty": {"en": "", "es": "", "pt": "", "ar": "", "ja": "", "ko": "", "zh-CN": "", "zh-hant": ""}})";
    StringTable& table = StringTable::Get();
    table.Clear();
    table.Load(folder_ / "strings");
    int changes = 0;
    const ListenerId id = table.languageChanged.Add([&] { ++changes; });
    table.SetLanguage("ko");
    EXPECT_EQ(table.Text("Common_OK"), "확인");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(table.Find("Empty"), std::optional<std::string>(""));
    EXPECT_EQ(table.Find("Nothing"), std::nullopt);
    // Find reports absence without a fault; Text falls back to the key itself and counts one.
    EXPECT_EQ(FaultCount(), 0);
    EXPECT_EQ(table.Text("Nothing"), "Nothing");
    EXPECT_EQ(FaultCount(), 1);
    EXPECT_THROW(table.SetLanguage("xx"), std::invalid_argument);
    table.languageChanged.Remove(id);
    // The table outlives this test, so its language is put back as well as its contents.
    table.SetLanguage("en");

    // Half has one of the eight languages that common.json gives, which is enough to fail the load
    // with an error naming the file and the key.
    std::ofstream(folder_ / "strings" / "broken.json") << R"({"Half": {"en": "only English"}})";
    try {
        table.Load(folder_ / "strings");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("strings/broken.json: Half"), std::string::npos) << error.what();
    }
    table.Clear();
}

}  // namespace
}  // namespace engine
