#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/Fields.h"

namespace Qv::RDCenter::AASystem {

/// One build of the downloadable content: where it lives below each content root, and the roots themselves.
class AASSetting {
public:
    std::string DevelopCode;
    std::string Platform;
    std::string BundleVersion;
    std::int32_t BundleVersionCode = 0;
    std::string ResVersion;
    std::vector<std::string> CDNRoots;
    ENGINE_FIELDS(DevelopCode, Platform, BundleVersion, BundleVersionCode, ResVersion, CDNRoots)

    /// "DevelopCode/Platform/BundleVersion": the content folder below a root.
    std::string CombineURLRelativeFolder() const;
    /// "BundleVersion-ResVersion(BundleVersionCode)".
    std::string ToString() const;
    std::shared_ptr<AASSetting> Clone() const { return std::make_shared<AASSetting>(*this); }

    /// A file, or an address (with "://") fetched within a time limit; null when there is no settings text or it
    /// does not parse.
    static std::shared_ptr<AASSetting> ReadSettingFromFile(const std::string& settingPath);
    /// The record parsed from a text; null, with the parser's error logged, when it is no settings record.
    static std::shared_ptr<AASSetting> Parse(const std::string& text);
    /// Indented JSON without byte-order mark; false when the path names no folder.
    static bool WriteSettingToFile(const std::string& settingPath, const AASSetting& setting);

    static std::string GetSettingFileName(bool isDebug);
    static std::string GetSaveFileRelativePath(const std::string& platform, bool isDebug);
    /// The platform's folder name: "Android", "iOS", "OSX" or "Windows"; the host's own name for any other.
    static std::string GetRuntimePlatformName();
    static std::string GetRemoteBuildRoot() { return "ServerData"; }

    /// How long a settings file named by address may hold the main thread.
    static inline float blockingReadSeconds = 10;
};

}  // namespace Qv::RDCenter::AASystem
