/*
 * Makes a uniquely named folder for a test and deletes it with its contents afterwards.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::testing {

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "tandu-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine::testing
