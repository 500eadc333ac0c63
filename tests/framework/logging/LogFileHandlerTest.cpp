/*
 * Checks a log file handler and the start-up code around it by logging known lines and comparing
 * the text left on disk. In the first fixture a helper builds a handler on a thread pool, feeds
 * it, destroys it and then reads the file, so the comparison sees finished output. Stamps are cut
 * off before comparing because they change from run to run; the tests that care about them read
 * the raw text. The second fixture works through the static LogUtil and a real folder of old logs,
 * and so has to shut LogUtil down after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "framework/logging/LogFileHandler.h"
#include "framework/logging/LogUtil.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace Qv::RDCenter {
namespace {

using engine::testing::ReadFile;

/// Drops the stamp in front of each line, which depends on the moment.
std::string WithoutStamps(const std::string& text) {
    // A stamp takes 25 characters, with '[' at index 0 and ']' at index 24, so "[....]" + "[i]m3"
    // becomes "[i]m3". Lines without that shape, such as "Stack trace:", pass through unchanged.
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[") && line.size() > 25 && line[24] == ']') line = line.substr(25);
        // The newline is added back to each line, even to a last line that had none. A test that
        // cares about the exact end of the file has to compare the raw text instead.
        out += line + "\n";
    }
    return out;
}

class LogFileHandlerTest : public testing::Test {
protected:
    /// Writes the lines through a fresh handler and answers the file without stamps.
    template <class Feed>
    std::string Written(Feed feed, bool start = true) {
        // The pool is declared outside the inner block so that it outlives the handler that uses
        // it. The handler's end comes before the file is read; reading earlier could miss lines
        // that are still queued.
        engine::ThreadPool pool(1);
        {
            LogFileHandler handler(file, LogUtil::DateFormat, pool);
            if (start) handler.Start(false);
            feed(handler);
        }
        return WithoutStamps(ReadFile(file));
    }

    // The folder has to stay declared before the path, because members are initialised in this
    // order and the path is built from the folder.
    engine::testing::TempFolder folder;
    std::filesystem::path file = folder / "game.log";
};

TEST_F(LogFileHandlerTest, FiltersTagAndStackTraces) {
    // Sends one message of each type from 0 to 4, all with the same trace, so the expected text
    // shows both which types pass the filter and which ones get their trace written.
    const auto all = [](LogFileHandler& handler) {
        for (int type = 0; type <= 4; ++type) handler.HandleLog("m" + std::to_string(type), "trace", type);
    };
    // With the handler's initial settings all five types pass, but the trace follows just types 0
    // and 4.
    EXPECT_EQ(Written(all), "[e]m0\nStack trace:\ntrace\n[a]m1\n[w]m2\n[i]m3\n[!]m4\nStack trace:\ntrace\n");
    // Each call starts the file anew, so the text expected here holds nothing of the previous run.
    // A filter at Warning drops type 3 and keeps type 4: the filter goes by severity, not by
    // comparing the raw numbers.
    EXPECT_EQ(Written([&](LogFileHandler& handler) {
                  handler.filterInFile = static_cast<int>(LogType::Warning);
                  all(handler);
              }),
              "[e]m0\nStack trace:\ntrace\n[a]m1\n[w]m2\n[!]m4\nStack trace:\ntrace\n");
    EXPECT_EQ(Written([&](LogFileHandler& handler) {
                  handler.filterInFile = static_cast<int>(LogType::Exception);
                  handler.stackTraceInFile = static_cast<int>(LogType::Exception);
                  all(handler);
                  // The filter is changed while the handler is running and applies to the next
                  // message. A type outside the known range is still written, with '?' as its tag.
                  handler.filterInFile = 9;
                  handler.HandleLog("odd", "", 9);
              }),
              "[!]m4\nStack trace:\ntrace\n[?]odd\n");
}

TEST_F(LogFileHandlerTest, PureLinesAreBareAndAnUnstartedHandlerIgnoresTheEngine) {
    EXPECT_EQ(Written(
                  [](LogFileHandler& handler) {
                      // Before Start an ordinary message is dropped, while a pure line is accepted
                      // and reaches the file once the handler has been started.
                      handler.HandleLog("ignored", "", 3);
                      handler.HandlePureLog("bare", true);
                      handler.Start(false);
                  },
                  false),
              "bare\n");
    // The helper would have removed a stamp, so its result cannot prove that there was none. The
    // raw text can.
    const std::string raw = ReadFile(file);
    EXPECT_EQ(raw, "bare\n") << "no stamp and no byte-order mark";
}

TEST_F(LogFileHandlerTest, EngineLinesAreWrittenOnceAndStampedEvenWhenStartedTwice) {
    // The echo is turned off for the lines logged here and has to be turned on again below, since
    // the setting is global and would carry over into later tests.
    engine::SetLogEcho(false);
    engine::ThreadPool pool(2);
    {
        LogFileHandler handler(file, LogUtil::DateFormat, pool);
        handler.Start(true);
        // A second registration with the engine would write the warning twice, which the exact
        // comparison below would catch.
        handler.Start(true);
        engine::LogWarning("careful {}", 1);
    }
    // By now the handler is destroyed and must no longer be listening. The line must neither reach
    // the file nor touch the dead object.
    engine::LogWarning("after the handler is gone");
    engine::SetLogEcho(true);
    const std::string raw = ReadFile(file);
    EXPECT_EQ(WithoutStamps(raw), "[w]careful 1\n");
    // Stops the test before the fixed positions below are read from a text that is too short. In
    // the stamp the year fills 1 to 4, so a '-' stands at 5, and the seconds end at 19.
    ASSERT_GE(raw.size(), 25u);
    EXPECT_EQ(raw[0], '[');
    EXPECT_EQ(raw[5], '-');
    EXPECT_EQ(raw[20], '.') << "milliseconds follow the seconds";
}

TEST_F(LogFileHandlerTest, ManyThreadsLoggingAtOnceLoseNoLine) {
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    const std::string text = Written([](LogFileHandler& handler) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The handler is shared by reference, but the thread's number is copied, because the
            // loop goes on changing it while the threads run.
            threads.emplace_back([&handler, t] {
                for (int i = 0; i < kLines; ++i) handler.HandleLog(fmt::format("t{} {}", t, i), "", 3);
            });
        }
        // The threads have to be joined inside the feed, as the helper destroys the handler as
        // soon as the feed returns.
        for (std::thread& thread : threads) thread.join();
    });
    int lines = 0;
    // Each message has no line break and an empty trace, so it adds exactly one newline: 4 * 500 =
    // 2000. The search afterwards also checks that one thread's last line arrived in one piece.
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, kThreads * kLines);
    EXPECT_NE(text.find("[i]t3 499\n"), std::string::npos);
}

TEST_F(LogFileHandlerTest, AFailedWriteIsCountedAndTheWriterGoesOn) {
    engine::ThreadPool pool(1);
    // On Linux this device can be opened, but writes to it fail as if the disk were full. That way
    // the failure comes from writing and not from the constructor.
    LogFileHandler handler("/dev/full", LogUtil::DateFormat, pool);
    handler.Start(false);
    handler.HandlePureLog("lost", true);
    handler.HandlePureLog("lost too", true);
    handler.StopWhenFinish(false);
    // The count is read after this wait, when both lines have been tried. A result of 2 shows that
    // the first failure did not keep the second line from being attempted.
    handler.WaitForWriter();
    EXPECT_EQ(handler.FailedWrites(), 2);
}

TEST_F(LogFileHandlerTest, UnopenableFileIsAClearError) {
    engine::ThreadPool pool(1);
    // The parent folder does not exist and the handler does not create it, so the constructor
    // itself throws and no half-built handler is left behind.
    EXPECT_THROW(LogFileHandler(folder / "missing" / "x.log", LogUtil::DateFormat, pool), std::runtime_error);
}

class LogUtilTest : public testing::Test {
protected:
    // LogUtil keeps its handler in static state, which would otherwise leak into the next test.
    // This also runs after a test has already shut it down or never started it, so Shutdown has to
    // accept both.
    void TearDown() override { LogUtil::Shutdown(); }

    /// Makes `count` old log files with ordered names.
    void MakeOldLogs(int count) {
        std::filesystem::create_directories(logs);
        // Two digits keep the order of the names equal to the order of the numbers: "09" sorts
        // before "10". The text file beside them shows whether the clean-up leaves other files
        // alone.
        for (int i = 0; i < count; ++i) std::ofstream(logs / fmt::format("game_2000_{:02}.log", i)) << "old";
        std::ofstream(logs / "notes.txt") << "kept";
    }
    std::size_t LogCount() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(logs)) count += entry.path().extension() == ".log";
        return count;
    }

    engine::testing::TempFolder root;
    // This has to name the same subfolder that LogUtil creates below the folder it is given, or
    // the counts would look in the wrong place.
    std::filesystem::path logs = root / "gamelogs";
};

TEST_F(LogUtilTest, StartUpKeepsTheTwentyNewestAndAddsTheRunsFile) {
    struct Case {
        int old;
        std::size_t after;
    };
    // Twenty old files survive and the run adds its own, so 20 gives 21 with nothing deleted, and
    // 25 loses 5 and also ends at 21.
    for (const Case& c : {Case{0, 1}, Case{20, 21}, Case{25, 21}}) {
        std::filesystem::remove_all(logs);
        if (c.old > 0) MakeOldLogs(c.old);
        std::vector<std::string> deleted;
        // Registered before start-up, because the deletions are reported during it. The listener
        // refers to a local of this round and is therefore removed before the assertion that may
        // leave the test.
        const int listener = engine::AddLogListener([&deleted](engine::LogLevel, std::string_view text) {
            if (text.starts_with("Delete Old LogFile:")) deleted.emplace_back(text);
        });
        LogUtil::runtimeInitBeforeFirstScene(root.Path());
        engine::RemoveLogListener(listener);
        ASSERT_NE(LogUtil::Handler(), nullptr);
        EXPECT_EQ(LogUtil::defaultEngineLogger(), &engine::Log) << "the engine's logger is kept at start-up";
        LogUtil::Shutdown();
        EXPECT_EQ(LogCount(), c.after) << c.old << " old files";
        EXPECT_EQ(deleted.size(), c.old > 20 ? static_cast<std::size_t>(c.old - 20) : 0u);
        // The 25 files are numbered 00 to 24. The five oldest, 00 to 04, go, so 05 is the first
        // one left.
        if (c.old == 25) {
            EXPECT_FALSE(std::filesystem::exists(logs / "game_2000_04.log"));
            EXPECT_TRUE(std::filesystem::exists(logs / "game_2000_05.log"));
            EXPECT_TRUE(std::filesystem::exists(logs / "notes.txt"));
        }
    }
}

TEST_F(LogUtilTest, TheWriterDrainsItsQueueWhenTheProgramExits) {
    constexpr int kLines = 200;
    constexpr const char* kFolderVariable = "TANDU_EXIT_TEST_FOLDER";
    // The exiting program is started afresh rather than forked from this one, which may hold the threads of earlier
    // tests. It runs this test again from the top, so the folder it writes into is handed down to it by name.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The last argument 0 means that an existing value is kept. The restarted program inherits the
    // variable, so it reads this program's folder there and not its own new one.
    setenv(kFolderVariable, root.Path().c_str(), 0);
    // The path takes a copy of the text, so it stays valid after the variable is removed.
    const std::filesystem::path folder = std::getenv(kFolderVariable);
    // The programs never shut the writer down themselves: exit must write every queued line before the file closes.
    EXPECT_EXIT(
        {
            if (root.Path() != folder) std::filesystem::remove_all(root.Path());
            LogUtil::runtimeInitBeforeFirstScene(folder);
            for (int i = 0; i < kLines; ++i) engine::LogInfo("line {}", i);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    unsetenv(kFolderVariable);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) written.push_back(line);
    }
    // Has to stop the test on a mismatch, since the next line reads the last element and an empty
    // vector has none.
    ASSERT_EQ(written.size(), static_cast<std::size_t>(kLines));
    EXPECT_TRUE(written.back().ends_with("[i]line 199")) << written.back();
}

TEST_F(LogUtilTest, UnusableFolderMeansNoLogFileAndNoCrash) {
    std::ofstream(root / "blocker") << "a file where the folder should be";
    // The path given as the folder is a plain file, so no log folder can be created below it.
    // Start-up then leaves the handler null, and logging through the engine has to work without
    // it.
    LogUtil::runtimeInitBeforeFirstScene(root / "blocker");
    EXPECT_EQ(LogUtil::Handler(), nullptr);
    engine::LogInfo("still logging");
}

}  // namespace
}  // namespace Qv::RDCenter
