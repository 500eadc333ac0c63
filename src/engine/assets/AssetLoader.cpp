/*
 * Turns content addresses into bytes or text, either at once or through a promise. Each route ends
 * in LoadBytesNow, which checks the address, opens the file and throws on failure. The promise
 * versions run that same read from the main thread's queue and turn the exception into a
 * rejection.
 */
#include "engine/assets/AssetLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

/// An address stays inside the content folder: no absolute paths and no way up.
bool IsSafe(const std::string& address) {
    const std::filesystem::path path(address);
    if (address.empty() || path.is_absolute()) return false;
    // Whole path parts are compared, so "a..b" passes, while "models/../duck.mesh" is refused even
    // though it would end up inside the folder.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

bool AssetLoader::Exists(const std::string& address) {
    return IsSafe(address) && std::filesystem::is_regular_file(ContentPath(address));
}

AssetLoader::Bytes AssetLoader::LoadBytesNow(const std::string& address) {
    if (!IsSafe(address)) throw std::runtime_error("'" + address + "' is no content address");
    std::ifstream file(ContentPath(address), std::ios::binary);
    if (!file) throw std::runtime_error("no asset at '" + address + "'");
    // An empty file gives an empty vector, not a null pointer.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(file),
                                                             std::istreambuf_iterator<char>());
    if (file.bad()) throw std::runtime_error("cannot read the asset '" + address + "'");
    return bytes;
}

std::string AssetLoader::LoadTextNow(const std::string& address) {
    const Bytes bytes = LoadBytesNow(address);
    return std::string(bytes->begin(), bytes->end());
}

// A bad address is also reported through the promise, not thrown at the caller. The address is
// captured by value because the caller's string may be gone when the read runs.
Promise<AssetLoader::Bytes> AssetLoader::LoadBytes(const std::string& address) {
    Promise<Bytes> promise;
    // The read waits for the next frame's drain, so that a load never completes inside the call that starts it.
    PostToMainThread([promise, address] {
        try {
            promise.Resolve(LoadBytesNow(address));
        } catch (const std::exception& error) {
            ReportFault("assets", error.what());
            // Passes on the exception in flight, so its type is kept as well as its message.
            promise.Reject(std::current_exception());
        }
    });
    return promise;
}

Promise<std::string> AssetLoader::LoadText(const std::string& address) {
    // Bytes become characters unchanged, with no decoding or line-end conversion. A failed read
    // has already been reported by LoadBytes, so no second report is made here.
    return LoadBytes(address).Then([](const Bytes& bytes) { return std::string(bytes->begin(), bytes->end()); });
}

}  // namespace engine
