/*
 * Checks the preference store by saving it to an XML file and reading it back with a second store,
 * and by giving it damaged files and folders it cannot write to. A store reads its file when it is
 * constructed and writes only on Save, so a round trip needs two stores on one path. Log listeners
 * count or capture the errors and are removed before the results are checked. The last test lowers
 * a limit of the whole process and restores it before any check that follows the save.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/PreferenceStore.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using engine::testing::ReadFile;

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    // Binary mode keeps the bytes as given, and the stream closes at the end of the statement,
    // before a store opens the file.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PreferenceStore, RoundTripsEveryTypeInInsertionOrder) {
    testing::TempFolder folder;
    // The test does not create the prefs folder, so Save has to.
    const std::filesystem::path file = folder / "prefs" / "store.xml";
    const float third = 1.0f / 3.0f;
    // Holds the characters that XML must escape, a line break, a tab and text outside ASCII, all
    // of which must come back unchanged.
    const std::string unicode = "Grüße, 日本語, عربي <&> \"quoted\" 'single'\nsecond line\ttab";
    {
        // This store is gone at the end of the block, so the checks below can only see what
        // reached the file.
        PreferenceStore store(file);
        store.SetInt("zeta", std::numeric_limits<int>::min());
        store.SetFloat("alpha", third);
        store.SetString("Vlt|text", unicode);
        store.SetString("empty", "");
        store.SetString("spaces", "   ");
        // The smallest float above zero is lost by a reader that rounds such values to zero or
        // rejects them as out of range.
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("alpha", 7);  // replaced in place, with a new type
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    // No file set aside means that the saved one was read without damage.
    EXPECT_FALSE(store.SetAsideFile());
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"zeta", "alpha", "Vlt|text", "empty", "spaces", "tiny", "max"}));
    EXPECT_EQ(store.GetInt("zeta"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("alpha"), 7);
    EXPECT_EQ(store.TypeOf("alpha"), PreferenceType::Int);
    EXPECT_EQ(store.GetString("Vlt|text"), unicode);
    EXPECT_EQ(store.GetString("spaces"), "   ");
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());

    // Empty text is present; an absent key gives the fallback.
    EXPECT_TRUE(store.Has("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_FALSE(store.Has("missing"));
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    // A key of another type also gives the fallback.
    EXPECT_EQ(store.GetFloat("zeta", 2.5f), 2.5f);
}

TEST(PreferenceStore, FloatsReadBackExactly) {
    testing::TempFolder folder;
    // 0.1 has no exact binary form, the next values are negative zero and the ends of the normal
    // range, and 16777217 is 2^24 + 1, which a float already rounds to 16777216.
    const std::vector<float> values = {
        0.1f, -0.0f, 3.4028235e38f, 1.17549435e-38f, 16777217.0f, 123.456f, std::numeric_limits<float>::infinity()};
    {
        PreferenceStore store(folder / "store.xml");
        for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat(std::to_string(i), values[i]);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(folder / "store.xml");
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The fallback is none of the values, so a missing or unreadable entry fails the
        // comparison.
        float read = store.GetFloat(std::to_string(i), 42.0f);
        // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::memcmp(&read, &values[i], sizeof read), 0) << values[i];
    }
}

TEST(PreferenceStore, WritesTheDocumentedFileForm) {
    testing::TempFolder folder;
    PreferenceStore store(folder / "store.xml");
    store.SetInt("count", 3);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "a&b");
    ASSERT_TRUE(store.Save());
    const std::string text = ReadFile(folder / "store.xml");
    EXPECT_NE(text.find("<map>"), std::string::npos) << text;
    // The exact text matters here, since files in this form have to stay readable; the round-trip
    // tests would not notice a changed format.
    EXPECT_NE(text.find("<int name=\"count\" value=\"3\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<float name=\"volume\" value=\"0.5\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<string name=\"name\">a&amp;b</string>"), std::string::npos) << text;
}

TEST(PreferenceStore, DeletesKeysAndEverything) {
    testing::TempFolder folder;
    PreferenceStore store(folder / "store.xml");
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.DeleteKey("b");
    // Deleting a key that is absent does nothing.
    store.DeleteKey("never there");
    store.SetInt("b", 4);  // comes back at the end
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c", "b"}));
    store.DeleteAll();
    EXPECT_EQ(store.Size(), 0u);
    ASSERT_TRUE(store.Save());
    // Saving an empty store must replace the file's contents, not leave an earlier version to be
    // read again.
    EXPECT_EQ(PreferenceStore(folder / "store.xml").Size(), 0u);
}

TEST(PreferenceStore, SetsDamagedFilesAsideAndStartsEmpty) {
    // In order: no XML, a wrong root element, a value that is no number, one beyond the int range,
    // text after a number, a missing name, an unknown type, a repeated key and a missing end tag.
    // One bad entry condemns the whole file.
    const std::vector<std::string> damaged = {
        "not xml at all",
        "<?xml version='1.0'?><list><int name=\"a\" value=\"1\"/></list>",
        "<map><int name=\"a\" value=\"abc\"/></map>",
        "<map><int name=\"a\" value=\"99999999999\"/></map>",
        "<map><float name=\"a\" value=\"1.5x\"/></map>",
        "<map><int value=\"1\"/></map>",
        "<map><bool name=\"a\" value=\"true\"/></map>",
        "<map><int name=\"a\" value=\"1\"/><int name=\"a\" value=\"2\"/></map>",
        "<map><int name=\"a\" value=\"1\"/>",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        testing::TempFolder folder;
        const std::filesystem::path file = folder / "store.xml";
        // Occupies the usual name for a damaged file, so the store must choose another one and
        // leave this file alone.
        WriteFile(file.string() + ".damaged", "an earlier damaged file");
        WriteFile(file, text);
        int errors = 0;
        int listener = AddLogListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
        // The file is read in the constructor, so the listener has to be in place before this line
        // and can go right after it.
        PreferenceStore store(file);
        RemoveLogListener(listener);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(store.Size(), 0u);
        // Stops this test if nothing was set aside, because the next line dereferences the path.
        ASSERT_TRUE(store.SetAsideFile());
        EXPECT_EQ(ReadFile(*store.SetAsideFile()), text);
        EXPECT_EQ(ReadFile(file.string() + ".damaged"), "an earlier damaged file");
        // Saving the fresh store does not touch what was set aside.
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(*store.SetAsideFile()), text);
    }
}

TEST(PreferenceStore, UnwritableFolderFailsTheSaveWithAnError) {
    testing::TempFolder folder;
    // A plain file stands where the store needs a folder, so the save fails whatever rights the
    // test runs with.
    WriteFile(folder / "plain-file", "x");
    PreferenceStore store(folder / "plain-file" / "store.xml");
    store.SetInt("a", 1);
    std::string logged;
    int listener = AddLogListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) logged = text;
    });
    EXPECT_FALSE(store.Save());
    RemoveLogListener(listener);
    // The message must name the path, so that a failed save can be traced to its place.
    EXPECT_NE(logged.find("plain-file"), std::string::npos) << logged;
}

// A write that fails half-way (here: the file size limit) leaves the old file whole and no temporary behind.
TEST(PreferenceStore, OldFileSurvivesAFailedWrite) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "store.xml";
    PreferenceStore store(file);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFile(file);

    // Far larger than the 512-byte limit below, so the write is cut off part of the way through.
    store.SetString("big", std::string(4096, 'x'));
    constexpr rlim_t kSmallLimit = 512;
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Crossing the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
    // special rights.
    small.rlim_cur = kSmallLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the test framework's own output could also hit
    // the limit while it is in force.
    const bool saved = store.Save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(file), before);
    // One entry means that only store.xml is there and no temporary file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    // A fresh store reads the old file and finds the first key without the big one.
    EXPECT_EQ(PreferenceStore(file).Keys(), (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace engine
