/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target.
 * WriteFileAtomically creates the folder, then writes, flushes, closes and renames in that order.
 * Once the temporary file exists, a failure skips the rename and removes it.
 */
#include "engine/device/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

// Reads errno, so call it right after the call that failed.
std::string SystemError(std::string_view what, const std::filesystem::path& path) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

std::string WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        // One write may take only part: 4096 of 10000 bytes leaves 5904 for the next round.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return SystemError("cannot write", path);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(fd) != 0) return SystemError("cannot flush", path);
    return {};
}

// The rename is only durable once the folder itself is flushed; a failure here loses nothing already written.
void FlushFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return fmt::format("cannot create folder {}: {}", folder.string(), error.message());

    // Being in the target's folder keeps the rename within one file system, which it needs.
    // mkstemp replaces the X's in place.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return SystemError("cannot create a file in", folder);
    std::string failure = WriteAll(fd, bytes, temporary);
    // Closes even after a failed write, but the earlier failure is the one reported.
    if (::close(fd) != 0 && failure.empty()) failure = SystemError("cannot close", temporary);
    if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0)
        failure = SystemError("cannot replace", file);
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return failure;
    }
    FlushFolder(folder);
    return {};
}

}  // namespace engine
