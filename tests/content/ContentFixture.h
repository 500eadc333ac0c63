#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace content::testing {

/// A temporary content folder for one test, with the log lines of the test collected.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes `text` to a path below the content folder.
    void Write(const std::string& relative, std::string_view text) const;
    void Remove(const std::string& relative) const;
    /// Log lines at error level that contain `part`.
    int ErrorsWith(std::string_view part) const;

    std::filesystem::path folder;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    std::filesystem::path previous_;
    int listener_ = 0;
};

/// Drains posted work until `done` holds; false after a few seconds.
bool DrainUntilDone(const std::function<bool()>& done);

}  // namespace content::testing
