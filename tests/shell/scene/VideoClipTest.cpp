/*
 * Checks that decoding throws a runtime_error for a missing file and for one with junk content,
 * and that the second error names the file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"
#include "ui/kit/VideoClip.h"

namespace {

TEST(VideoClipTest, AFileThatIsNoVideoIsRefusedWithItsName) {
    engine::testing::TempFolder folder;
    const std::string missing = (folder / "missing.ogv").string();
    EXPECT_THROW(VideoClip::Decode(missing), std::runtime_error);
    const std::string junk = (folder / "junk.ogv").string();
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // Decode opens the file.
    std::ofstream(junk) << "OggS but not really a video";
    try {
        VideoClip::Decode(junk);
        FAIL() << "a file with no pictures decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("junk.ogv"), std::string::npos) << error.what();
    }
}

}  // namespace
