/*
 * Gives a test its own content folder and a log collector, and takes both away afterwards. Set-up
 * switches the folder and adds the listener before the asset system starts; tear-down first drains
 * pending loads, then removes the listener, restores the folder setting and deletes the files.
 */
#include "ContentFixture.h"

#include <fstream>
#include <mutex>

#include <unistd.h>

#include "content/assets/AAS.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "support/DrainUntil.h"

namespace content::testing {

void ContentFixture::SetUp() {
    engine::ResetFaults();
    previous_ = engine::ContentFolder();
    static int counter = 0;
    // The process id keeps parallel runs apart, the counter the successive tests of one run.
    folder = std::filesystem::temp_directory_path() /
             ("content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder);
    engine::SetContentFolder(folder);
    listener_ = engine::AddLogListener(
        [this](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    Qv::RDCenter::AASystem::AAS::InitEnterPlay();
}

void ContentFixture::TearDown() {
    // Loads still in flight finish against this folder before it goes.
    engine::testing::DrainFor(std::chrono::milliseconds(1));
    // The listener captures this fixture, so it must be gone before the fixture is destroyed.
    engine::RemoveLogListener(listener_);
    engine::SetContentFolder(previous_);
    std::filesystem::remove_all(folder);
    engine::ResetFaults();
}

void ContentFixture::Write(const std::string& relative, std::string_view text) const {
    const std::filesystem::path path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when Write
    // returns.
    std::ofstream(path) << text;
}

void ContentFixture::Remove(const std::string& relative) const {
    std::filesystem::remove(folder / relative);
}

int ContentFixture::ErrorsWith(std::string_view part) const {
    int count = 0;
    for (const auto& [level, text] : lines) {
        if (level == engine::LogLevel::Error && text.find(part) != std::string::npos) ++count;
    }
    return count;
}

bool DrainUntilDone(const std::function<bool()>& done) {
    return engine::testing::DrainUntil(done);
}

}  // namespace content::testing
