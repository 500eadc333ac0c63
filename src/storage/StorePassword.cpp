#include "storage/StorePassword.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "storage/Base64.h"
#include "storage/VltCryptoHelper.h"

namespace Kvt {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

[[noreturn]] void Fail(const fs::path& file, const std::string& what) {
    throw std::runtime_error("the store password " + file.string() + " " + what + ": " + std::strerror(errno));
}

std::string ReadKept(const fs::path& file) {
    // A file that others could read is narrowed first, so the secret is not left open any longer.
    if (::chmod(file.c_str(), kOwnerOnly) != 0) Fail(file, "cannot be made private");
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    std::string password = text.str();
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    return password;
}

// Written to a private temporary file and renamed, so that the password is never readable by others, nor half
// written.
void Keep(const fs::path& file, const std::string& password) {
    const fs::path temporary = file.string() + ".new";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0) Fail(temporary, "cannot be created");
    const std::string text = password + "\n";
    const bool written = ::fchmod(descriptor, kOwnerOnly) == 0 &&
                         ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        Fail(file, "cannot be written");
    }
}

}  // namespace

std::string StorePassword::Resolve(const fs::path& dataFolder) {
    if (const char* setting = std::getenv(kSetting); setting != nullptr && *setting != '\0') return setting;
    const fs::path file = dataFolder / kFileName;
    std::error_code error;
    if (fs::exists(file, error)) {
        std::string kept = ReadKept(file);
        // An empty file never set a cipher up, so nothing was encrypted under it; a fresh password loses nothing.
        if (!kept.empty()) return kept;
    }
    fs::create_directories(dataFolder, error);
    const auto random = VltHelpers::VltCryptoHelper::GenerateRandom256Bits();
    std::string password = Base64Encode(random);
    Keep(file, password);
    return password;
}

}  // namespace Kvt
