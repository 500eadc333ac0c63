#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Device.h"

namespace engine {
class Node;
}

namespace Qv::RDCenter {

/// Path, platform and fault-tolerant file operations of the game's base layer, and one question to the window
/// system. The file operations log what went wrong and answer false or none instead of throwing.
struct GameUtility {
    static inline const std::string AssetsFolderName = "Assets";

    static std::string FormatToEnginePath(std::string path);
    static std::string FormatToSysFilePath(std::string path);
    /// "IOS", "Android" or "Windows"; a desktop host counts as the last.
    static std::string GetPlatform();
    static bool IsMobile();
    static engine::NetworkReachability GetInternet();
    /// Keeps the screen from going to sleep while the game runs.
    static void NeverSleep();
    static std::string GetTimeStamp();
    /// The first descendant with that name, depth first: a child's own subtree before its next sibling.
    static engine::Node* FindChildRecursion(engine::Node& parent, const std::string& name);
    /// "Assets" and the path below `dataFolder`, or none for a path outside it.
    static std::optional<std::string> FullPathToAssetPath(const std::string& fullPath, const std::string& dataFolder);
    static std::string GetFileExtension(const std::string& path);
    static std::string RemoveAssets(std::string filePath, bool removeSlash);
    /// The absolute, normalised form of `dataFolder` + "/" + `filePath`.
    static std::string GetFullPathProject(const std::string& filePath, const std::string& dataFolder);

    static std::optional<std::vector<std::string>> GetSpecifyFilesInFolder(
        const std::string& path, const std::optional<std::vector<std::string>>& extensions, bool exclude);
    static std::vector<std::string> GetAllFilesInFolder(const std::string& path);
    static std::vector<std::string> GetAllDirsInFolder(const std::string& path);

    static bool SafeWriteAllBytes(const std::string& outFile, const std::vector<unsigned char>& outBytes);
    static bool SafeWriteAllLines(const std::string& outFile, const std::vector<std::string>& outLines);
    static bool SafeWriteAllText(const std::string& outFile, const std::string& text);
    static std::optional<std::vector<unsigned char>> SafeReadAllBytes(const std::string& inFile);
    static std::optional<std::vector<std::string>> SafeReadAllLines(const std::string& inFile);
    static std::optional<std::string> SafeReadAllText(const std::string& inFile);
    static bool SafeClearDir(const std::string& folderPath);
    static bool SafeDeleteDir(const std::string& folderPath);
    static bool SafeDeleteFile(const std::string& filePath);
    /// Moving a file onto itself changes nothing.
    static bool SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName);
    /// Copying a file onto itself changes nothing.
    static bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);

    static void CheckFileAndCreateDirWhenNeeded(const std::string& filePath);
    static void CheckDirAndCreateWhenNeeded(const std::string& folderPath);
    static void DeleteDirectory(const std::string& dirPath);

    /// True when no window other than those of the listed panel keys is open.
    static bool CheckOnlyOpenPanelWindow(const std::vector<std::string>& assetKey);
};

}  // namespace Qv::RDCenter
