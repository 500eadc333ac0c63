/*
 * Exports the preference store to JSON snapshots, imports them again and lists them, checking both
 * the files and the store afterwards. A test fills the store with raw or typed writes, calls the
 * utility, then reads results back through the other side. The hook that ends the game is shared
 * by the whole process, so the fixture swaps in a counter and clears it afterwards; the count
 * tells a completed import from a refused one. Damaged files are planted directly on disk, because
 * an export could not produce them.
 */
#include <fstream>
#include <sstream>

#include "StoreFixture.h"
#include "engine/fields/Json.h"
#include "storage/KeepsySavingUtil.h"
#include "storage/Vlt.h"

namespace Kvt::testing {
namespace {

class KeepsySavingUtilTest : public StoreFixture {
protected:
    KeepsySavingUtilTest() {
        // The lambda captures this fixture, so the destructor has to clear the hook before the
        // object is gone.
        KeepsySavingUtil::quitApplication = [this] { ++quits; };
    }
    ~KeepsySavingUtilTest() override { KeepsySavingUtil::quitApplication = nullptr; }

    // Takes the name without its extension. A file that cannot be opened gives an empty text,
    // which then fails the caller's comparison.
    std::string Snapshot(const std::string& name) {
        std::ifstream in(KeepsySavingUtil::SAVING_DIR() / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Takes the whole file name, extension included, unlike Snapshot. The temporary stream closes
    // at the end of its statement, so the text is on disk before the caller loads it.
    void WriteSnapshot(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(KeepsySavingUtil::SAVING_DIR());
        std::ofstream(KeepsySavingUtil::SAVING_DIR() / name) << text;
    }

    int quits = 0;
};

TEST_F(KeepsySavingUtilTest, ExportKeepsOnlyTypedEntriesInFileOrder) {
    store->SetInt("GuideStage", 3);
    EXPECT_TRUE(KeepsySavingUtil::CreateSavingFile("plain"));
    // GuideStage lacks the typed marker, so the list is empty, yet the file is still written and
    // the call succeeds.
    EXPECT_EQ(Snapshot("plain"), "{\"name\":\"saving\",\"data\":[]}\n");

    // The marker may stand at the start, in the middle or percent-encoded; the snapshot keeps all
    // four entries in the order they were set.
    store->SetInt("Vlt|level", 34);
    store->SetFloat("x Vlt|volume", 0.5f);
    store->SetString("Vlt%7Cname", "Ada");
    store->SetInt("Vlt|coins", 7);
    EXPECT_TRUE(KeepsySavingUtil::CreateSavingFile("plain"));
    const SavingTemplate snapshot = KeepsySavingUtil::Parse(Snapshot("plain"));
    ASSERT_EQ(snapshot.data.size(), 4u);
    EXPECT_EQ(snapshot.data[0].valueType, "int");
    EXPECT_EQ(std::get<int>(snapshot.data[0].value), 34);
    EXPECT_EQ(snapshot.data[1].key, "x Vlt|volume") << "a key containing the prefix counts";
    EXPECT_EQ(snapshot.data[1].valueType, "float");
    EXPECT_EQ(snapshot.data[2].key, "Vlt%7Cname");
    EXPECT_EQ(std::get<std::string>(snapshot.data[2].value), "Ada");
    EXPECT_EQ(snapshot.data[3].key, "Vlt|coins");
    // The second export reused the name and replaced the file, so one entry is listed, with its
    // extension.
    EXPECT_EQ(KeepsySavingUtil::GetAllSavingFilePath(), std::vector<std::string>{"plain.json"});
}

TEST_F(KeepsySavingUtilTest, WhatWasExportedImportsToTheSameKeys) {
    ASSERT_TRUE(Vlt::SetInt("lastLevel", 34));
    ASSERT_TRUE(Vlt::SetFloat("volume", 0.1f));
    ASSERT_TRUE(Vlt::SetString("name", "Zoë"));
    store->SetInt("GuideStage", 3);
    ASSERT_TRUE(KeepsySavingUtil::CreateSavingFile("before"));

    // Changed after the export, so a 34 read back below can only come from the snapshot.
    ASSERT_TRUE(Vlt::SetInt("lastLevel", 1));
    EXPECT_TRUE(KeepsySavingUtil::LoadSavingFromFile("before.json"));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(store->Has("GuideStage")) << "plain keys go, as on a fresh install";
    EXPECT_EQ(Vlt::GetInt("lastLevel", 0), 34);
    EXPECT_EQ(Vlt::GetFloat("volume", 0), 0.1f);
    EXPECT_EQ(Vlt::GetString("name", ""), "Zoë");
}

TEST_F(KeepsySavingUtilTest, RefusesNamesOutsideTheFolderAndDamagedSnapshotsBeforeDeleting) {
    store->SetInt("GuideStage", 3);
    // Parent steps, either kind of slash and an empty name are refused by a false result, for
    // writing and for reading alike.
    for (const char* name : {"../escape", "a/b", "..", "a\\b", ""}) {
        EXPECT_FALSE(KeepsySavingUtil::CreateSavingFile(name)) << name;
        EXPECT_FALSE(KeepsySavingUtil::LoadSavingFromFile(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.json"));
    EXPECT_FALSE(KeepsySavingUtil::LoadSavingFromFile("missing.json"));

    // The first entry is well formed and the second declares an int but holds text. An import that
    // applied entries while parsing would already have touched the store when it met the second.
    WriteSnapshot("broken.json",
                  "{\"name\":\"saving\",\"data\":[{\"valueType\":\"int\",\"value\":1,\"key\":\"Vlt|a\"},"
                  "{\"valueType\":\"int\",\"value\":\"oops\",\"key\":\"Vlt|b\"}]}");
    EXPECT_THROW(KeepsySavingUtil::LoadSavingFromFile("broken.json"), engine::JsonError);
    WriteSnapshot("cut.json", "{\"name\":\"saving\",\"data\":[");
    EXPECT_THROW(KeepsySavingUtil::LoadSavingFromFile("cut.json"), engine::JsonError);
    EXPECT_TRUE(store->Has("GuideStage")) << "nothing was deleted";
    EXPECT_EQ(quits, 0);
}

TEST_F(KeepsySavingUtilTest, ListingWithoutTheFolderLogsAndAnswersNone) {
    // No test step has made the folder, and that case answers no value at all rather than an empty
    // list.
    EXPECT_FALSE(KeepsySavingUtil::GetAllSavingFilePath().has_value());
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("不存在路径："), std::string::npos);
}

}  // namespace
}  // namespace Kvt::testing
