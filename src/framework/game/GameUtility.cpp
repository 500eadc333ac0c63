/*
 * Offers stateless helpers for paths, the platform, the node tree and files, and checks which
 * windows are open. The `Safe` writers and readers pass a small callback to `SafeWrite` or
 * `SafeRead`, which open the file, turn stream errors into exceptions and log them under the
 * caller's name. Renaming and copying build on `SameFile`, `PrepareTarget` and `SafeDeleteFile`,
 * in an order that protects the source. Folder listings come from `ListRecursive` and are then
 * filtered by extension.
 */
#include "framework/game/GameUtility.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
// The window system sits above the framework; only this file asks it anything.
#include "ui/vista/UIBranchNode.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/UIWindowContainer.h"

namespace Qv::RDCenter {
namespace fs = std::filesystem;

namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again and the loop ends. An empty `from` would match at every position, so the text is
// returned as it is.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because `std::tolower` is undefined for negative values,
    // which bytes above 127 can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// Clears a read-only mark so that the file can be replaced or deleted.
void ResetAttributes(const fs::path& file) {
    // Adds the owner's bits and leaves the others as they are. It throws on failure, which the
    // `Safe` functions catch and log.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

// Makes `file` ready to be written: its folder exists afterwards, and an existing file is
// writable. A bare file name has no parent path, so no folder is created for it.
void PrepareTarget(const fs::path& file) {
    if (file.has_parent_path() && !fs::exists(file.parent_path())) fs::create_directories(file.parent_path());
    if (fs::exists(file)) ResetAttributes(file);
}

// Compares the files themselves and not the spelling of their paths, so "a/../b.txt" and "b.txt"
// match. A missing file or a file-system error gives false.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

// Shared body of the three writers. Opening with `trunc` discards the old content before `write`
// runs, and binary mode stores the bytes unchanged on each platform. An empty path gives false
// without a log entry.
template <class Write>
bool SafeWrite(const std::string& outFile, const char* what, Write write) {
    if (outFile.empty()) return false;
    try {
        PrepareTarget(outFile);
        std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot open the file");
        write(out);
        // Streams report errors by state and do not throw by default, so the state is turned into
        // an exception to reach the log call below.
        if (!out) throw std::runtime_error("cannot write the file");
        return true;
    } catch (const std::exception& error) {
        engine::LogError("{} failed! path = {} with err = {}", what, outFile, error.what());
        return false;
    }
}

// Shared body of the three readers. An empty path or a missing file gives none without a log
// entry; a file that exists but cannot be opened is logged as well.
template <class Result, class Read>
std::optional<Result> SafeRead(const std::string& inFile, const char* what, Read read) {
    if (inFile.empty() || !fs::exists(inFile)) return std::nullopt;
    try {
        ResetAttributes(inFile);
        std::ifstream in(inFile, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open the file");
        return read(in);
    } catch (const std::exception& error) {
        engine::LogError("{} failed! path = {} with err = {}", what, inFile, error.what());
        return std::nullopt;
    }
}

std::vector<std::string> ListRecursive(const std::string& path, bool directories) {
    std::vector<std::string> found;
    std::error_code error;
    // The default-constructed `end` marks the end of any walk. A folder that cannot be opened sets
    // `error` and gives an empty list; an error on the way ends the walk and keeps what was found
    // so far.
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        if (directories ? it->is_directory() : it->is_regular_file()) found.push_back(it->path().string());
    return found;
}

}  // namespace

std::string GameUtility::FormatToEnginePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string GameUtility::FormatToSysFilePath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string GameUtility::GetPlatform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return "IOS";
#else
    return "Windows";
#endif
}

bool GameUtility::IsMobile() {
    // Relies on the exact text that `GetPlatform` returns as its fallback, so the two must change
    // together.
    return GetPlatform() != "Windows";
}

engine::NetworkReachability GameUtility::GetInternet() {
    return engine::InternetReachability();
}

void GameUtility::NeverSleep() {
    engine::SetScreenSleepTimeout(engine::SleepTimeout::NeverSleep);
}

std::string GameUtility::GetFullPathProject(const std::string& filePath, const std::string& dataFolder) {
    std::error_code error;
    const fs::path joined = fs::path(dataFolder + "/" + filePath);
    const fs::path full = fs::absolute(joined, error);
    // `lexically_normal` resolves "." and ".." in the text alone, so the file need not exist:
    // "/game/Assets" and "../Logs/a.txt" give "/game/Logs/a.txt". If no absolute path can be made,
    // the joined path is normalised instead.
    return (error ? joined : full).lexically_normal().string();
}

std::string GameUtility::GetTimeStamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole seconds since the start of 1970, with the fraction cut off.
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// The name of `parent` itself is not tested. Null means that the whole subtree holds no match.
engine::Node* GameUtility::FindChildRecursion(engine::Node& parent, const std::string& name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Node& child = parent.Child(i);
        if (child.Name() == name) return &child;
        if (engine::Node* deeper = FindChildRecursion(child, name)) return deeper;
    }
    return nullptr;
}

std::optional<std::string> GameUtility::FullPathToAssetPath(const std::string& fullPath,
                                                            const std::string& dataFolder) {
    const std::string path = FormatToEnginePath(fullPath);
    const std::string folder = FormatToEnginePath(dataFolder);
    // An empty folder needs its own test, since each string starts with the empty string.
    if (folder.empty() || !path.starts_with(folder)) return std::nullopt;
    return AssetsFolderName + ReplaceAll(path, folder, "");
}

std::string GameUtility::GetFileExtension(const std::string& path) {
    // The result keeps its dot and is in lower case: "Icon.PNG" gives ".png", "a.tar.gz" gives
    // ".gz", and a name without an extension gives an empty string.
    return Lower(fs::path(path).extension().string());
}

std::string GameUtility::RemoveAssets(std::string filePath, bool removeSlash) {
    // "Assets/ui/a.png" becomes "ui/a.png" with `removeSlash` and "/ui/a.png" without it.
    return ReplaceAll(std::move(filePath), removeSlash ? "Assets/" : "Assets", "");
}

// Without `extensions` each file found is returned; an empty path gives none. Entries must be
// written as `GetFileExtension` returns them, with the dot and in lower case, or they match
// nothing.
std::optional<std::vector<std::string>> GameUtility::GetSpecifyFilesInFolder(
    const std::string& path, const std::optional<std::vector<std::string>>& extensions, bool exclude) {
    if (path.empty()) return std::nullopt;
    std::vector<std::string> files = ListRecursive(path, false);
    if (!extensions) return files;
    std::erase_if(files, [&](const std::string& file) {
        const bool listed =
            std::find(extensions->begin(), extensions->end(), GetFileExtension(file)) != extensions->end();
        // With ".png" listed and `exclude` false, "a.PNG" is listed and stays, while "b.txt" is
        // not listed, equals `exclude` and is erased. With `exclude` true the outcome is reversed.
        return listed == exclude;
    });
    return files;
}

std::vector<std::string> GameUtility::GetAllFilesInFolder(const std::string& path) {
    // None comes back only for an empty path, which here becomes an empty list.
    return GetSpecifyFilesInFolder(path, std::nullopt, false).value_or(std::vector<std::string>{});
}

std::vector<std::string> GameUtility::GetAllDirsInFolder(const std::string& path) {
    return ListRecursive(path, true);
}

bool GameUtility::SafeWriteAllBytes(const std::string& outFile, const std::vector<unsigned char>& outBytes) {
    return SafeWrite(outFile, "SafeWriteAllBytes", [&](std::ofstream& out) {
        out.write(reinterpret_cast<const char*>(outBytes.data()), static_cast<std::streamsize>(outBytes.size()));
    });
}

bool GameUtility::SafeWriteAllLines(const std::string& outFile, const std::vector<std::string>& outLines) {
    return SafeWrite(outFile, "SafeWriteAllLines", [&](std::ofstream& out) {
        // Each line ends in a bare '\n', the last one too, since the file is open in binary mode.
        for (const std::string& line : outLines) out << line << '\n';
    });
}

bool GameUtility::SafeWriteAllText(const std::string& outFile, const std::string& text) {
    return SafeWrite(outFile, "SafeWriteAllText", [&](std::ofstream& out) { out << text; });
}

std::optional<std::vector<unsigned char>> GameUtility::SafeReadAllBytes(const std::string& inFile) {
    return SafeRead<std::vector<unsigned char>>(inFile, "SafeReadAllBytes", [](std::ifstream& in) {
        // Stream buffer iterators deliver each byte, white space included; the empty braces stand
        // for the end of the stream.
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    });
}

std::optional<std::vector<std::string>> GameUtility::SafeReadAllLines(const std::string& inFile) {
    return SafeRead<std::vector<std::string>>(inFile, "SafeReadAllLines", [](std::ifstream& in) {
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // Binary mode leaves the '\r' of a Windows line end in place, so it is cut here:
            // "a\r\nb" reads as "a" and "b".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    });
}

std::optional<std::string> GameUtility::SafeReadAllText(const std::string& inFile) {
    return SafeRead<std::string>(inFile, "SafeReadAllText",
                                 [](std::ifstream& in) { return std::string(std::istreambuf_iterator<char>(in), {}); });
}

bool GameUtility::SafeClearDir(const std::string& folderPath) {
    if (folderPath.empty()) return true;
    try {
        // The folder itself goes too and is created anew, along with any parents it lacks.
        if (fs::exists(folderPath)) fs::remove_all(folderPath);
        fs::create_directories(folderPath);
        return true;
    } catch (const std::exception& error) {
        engine::LogError("SafeClearDir failed! path = {} with err = {}", folderPath, error.what());
        return false;
    }
}

bool GameUtility::SafeDeleteDir(const std::string& folderPath) {
    try {
        // Success means that no such folder is left, so an empty path or a missing folder also
        // gives true.
        if (!folderPath.empty() && fs::is_directory(folderPath)) fs::remove_all(folderPath);
        return true;
    } catch (const std::exception& error) {
        engine::LogError("SafeDeleteDir failed! path = {} with err: {}", folderPath, error.what());
        return false;
    }
}

bool GameUtility::SafeDeleteFile(const std::string& filePath) {
    try {
        // Only regular files are deleted. A missing file or a folder is left alone and still gives
        // true.
        if (!filePath.empty() && fs::is_regular_file(filePath)) {
            ResetAttributes(filePath);
            fs::remove(filePath);
        }
        return true;
    } catch (const std::exception& error) {
        engine::LogError("SafeDeleteFile failed! path = {} with err: {}", filePath, error.what());
        return false;
    }
}

bool GameUtility::SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName) {
    if (sourceFileName.empty()) return false;
    try {
        // A source that does not exist counts as done. The test comes before the deletion below,
        // so in that case the destination is kept.
        if (!fs::is_regular_file(sourceFileName)) return true;
        // Deleting the destination first would delete the source itself.
        if (SameFile(sourceFileName, destFileName)) return true;
        SafeDeleteFile(destFileName);
        ResetAttributes(sourceFileName);
        PrepareTarget(destFileName);
        fs::rename(sourceFileName, destFileName);
        return true;
    } catch (const std::exception& error) {
        engine::LogError("SafeRenameFile failed! path = {} with err: {}", sourceFileName, error.what());
        return false;
    }
}

bool GameUtility::SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    // Unlike in `SafeRenameFile`, a missing source is a failure here.
    if (fromFile.empty() || !fs::is_regular_file(fromFile)) return false;
    try {
        // Must come before the deletion below, which would otherwise remove the source when both
        // paths name one file.
        if (SameFile(fromFile, toFile)) return true;
        // `fs::copy_file` does not create folders, so the target's folder has to exist by then.
        PrepareTarget(toFile);
        SafeDeleteFile(toFile);
        fs::copy_file(fromFile, toFile, fs::copy_options::overwrite_existing);
        return true;
    } catch (const std::exception& error) {
        engine::LogError("SafeCopyFile failed! formFile = {}, toFile = {}, with err = {}", fromFile, toFile,
                         error.what());
        return false;
    }
}

// Has no catch of its own, so a failure to create the folder reaches the caller as an exception. A
// bare file name needs no folder.
void GameUtility::CheckFileAndCreateDirWhenNeeded(const std::string& filePath) {
    if (filePath.empty()) return;
    const fs::path folder = fs::path(filePath).parent_path();
    if (!folder.empty() && !fs::exists(folder)) fs::create_directories(folder);
}

void GameUtility::CheckDirAndCreateWhenNeeded(const std::string& folderPath) {
    if (!folderPath.empty() && !fs::exists(folderPath)) fs::create_directories(folderPath);
}

// Deletes files first, then subfolders by recursion, and the folder last, because `fs::remove`
// takes a directory only when it is empty. Errors, such as a missing `dirPath`, are thrown to the
// caller.
void GameUtility::DeleteDirectory(const std::string& dirPath) {
    for (const auto& entry : fs::directory_iterator(dirPath)) {
        if (entry.is_regular_file()) {
            ResetAttributes(entry.path());
            fs::remove(entry.path());
        }
    }
    for (const auto& entry : fs::directory_iterator(dirPath))
        if (entry.is_directory()) DeleteDirectory(entry.path().string());
    fs::remove(dirPath);
}

// Gives false when there is no UI root, but true when a root exists and no window is open.
bool GameUtility::CheckOnlyOpenPanelWindow(const std::vector<std::string>& assetKey) {
    Vista::UIRoot* root = Vista::UIRoot::Instance();
    if (!root) return false;
    std::size_t count = 0;
    for (auto& layer : root->uiLayers()) {
        if (!layer) continue;
        for (auto& window : layer->GetWindowContainer().childWindows()) {
            if (!window) continue;
            if (std::find(assetKey.begin(), assetKey.end(), window->assetKey) == assetKey.end()) return false;
            ++count;
        }
    }
    // Windows with listed keys are also limited in total: with two keys, three open windows give
    // false even if each key is listed.
    return count <= assetKey.size();
}

}  // namespace Qv::RDCenter
