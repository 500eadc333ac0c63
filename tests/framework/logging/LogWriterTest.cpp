/*
 * Checks a writer that appends to one text file per day, with and without a thread pool behind it.
 * Each writer puts a start line in the file when it is created, so the tests compare the text from
 * that line on. With a pool the writes are queued and the pool has to be shut down before the file
 * is read; without one the text is there as soon as the call returns. The last test goes through
 * the static writer pointer in ADebug.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/ThreadPool.h"
#include "framework/debug/ADebug.h"
#include "framework/logging/LogWriter.h"
#include "framework/util/DateFormat.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace Qv::RDCenter {
namespace {

using engine::testing::ReadFile;

constexpr std::string_view kStartLine =
    "--------------------------------- start game : success ---------------------------------\n";

TEST(LogWriterTest, OneFileADayThatEveryStartAppendsTo) {
    engine::testing::TempFolder folder;
    const std::string today = FormatLocalTime("yyyyMMdd", std::chrono::system_clock::now());
    {
        engine::ThreadPool pool(1);  // One thread keeps the order; writes on several may land in any order.
        // Declared after the pool and still alive when the pool shuts down, so the queued writes
        // finish while their writer exists.
        LogWriter writer(folder.Path(), &pool);
        EXPECT_EQ(writer.LogFilePath(), folder / "log" / ("log_" + today + ".txt"));
        writer.WriteLog("first");
        pool.Shutdown();  // Lets the queued writes finish.
    }
    {
        LogWriter again(folder.Path(), nullptr);
        again.WriteLog("second");
        again.Release();
        // A line written after Release is dropped, as the expected text below ends with "second".
        again.WriteLog("after release");
    }
    const std::string text = ReadFile(folder / "log" / ("log_" + today + ".txt"));
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF")) << "a new file starts with the byte-order mark, and only once";
    // The mark is 3 bytes long, so the comparison begins at index 3. The start line appears twice
    // because two writers opened the same day's file.
    EXPECT_EQ(text.substr(3), std::string(kStartLine) + "first\n" + std::string(kStartLine) + "second\n");
}

TEST(LogWriterTest, AFolderThatCannotBeMadeWritesNothing) {
    engine::testing::TempFolder folder;
    // The name is taken by a plain file, so the folder of that name cannot be made. The file's
    // text must stay as it was, which shows that the line was not written there instead.
    std::ofstream(folder / "log") << "a file where the folder should be";
    engine::ThreadPool pool(1);
    LogWriter writer(folder.Path(), &pool);
    writer.WriteLog("lost");
    pool.Shutdown();
    EXPECT_EQ(ReadFile(folder / "log"), "a file where the folder should be");
}

TEST(LogWriterTest, DeveloperReportsReachTheFileOnlyWhenThereIsOne) {
    engine::testing::TempFolder folder;
    ADebug::WriteToFile("nowhere", LogType::Error);  // No writer: nothing happens.
    LogWriter writer(folder.Path(), nullptr);
    ADebug::logWriter = &writer;
    ADebug::ProcessExceptionReport("boom", "at Game::Start", LogType::Exception);
    // ADebug holds a plain pointer to this local writer. It has to be cleared before the writer
    // goes out of scope, or later reports would use a dead object.
    ADebug::logWriter = nullptr;
    const std::string text = ReadFile(writer.LogFilePath());
    // The report begins right behind the start line, and the positions below count from there: '['
    // at 0, ']' at 24, a space at 25 and the text from 26.
    const std::size_t report = text.find(kStartLine) + kStartLine.size();
    // "[yyyy-MM-dd HH:mm:ss,fff] " is 26 characters.
    ASSERT_GT(text.size(), report + 26);
    EXPECT_EQ(text[report], '[');
    EXPECT_EQ(text[report + 24], ']');
    EXPECT_EQ(text.substr(report + 26), "Exception:'\n'boom:'\n'at Game::Start\n");
}

}  // namespace
}  // namespace Qv::RDCenter
