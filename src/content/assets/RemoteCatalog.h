#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Promise.h"

namespace Qv::RDCenter::AASystem {

/// Where a key's content is: its kind ("bundle" for a downloadable bundle, else an asset inside one), its id (an
/// address for a remote bundle), what it needs first, and its download size when the catalogue gives one.
struct CatalogLocation {
    std::string key;
    std::string resourceType;
    std::string internalId;
    std::vector<std::shared_ptr<const CatalogLocation>> dependencies;
    std::optional<std::int64_t> size;
};
using LocationPtr = std::shared_ptr<const CatalogLocation>;

/// One catalogue: keys to locations. Written as JSON of ours:
/// {"name":N,"version":V,"remote":URL,"locations":[{"key":K,"type":T,"id":I,"size":S,"dependencies":[I,...]}]}
/// where a dependency names the id of another location of the same catalogue.
class ResourceLocator {
public:
    static std::shared_ptr<ResourceLocator> Parse(const std::string& text);

    std::string name;
    std::string version;
    /// The address the catalogue is updated from; empty for one that never changes.
    std::string remote;
    std::vector<std::string> Keys() const;
    /// Every location of the key; a type filters by resource type, empty for any.
    bool Locate(const std::string& key, const std::string& type, std::vector<LocationPtr>& found) const;

private:
    std::vector<LocationPtr> locations_;
};
using LocatorPtr = std::shared_ptr<ResourceLocator>;

/// The downloadable-content package: the catalogues it knows, their updates, and the bundle cache.
/// An object that supplies the key to look up when it is looked up.
class IKeyEvaluator {
public:
    virtual ~IKeyEvaluator() = default;
    virtual std::string RuntimeKey() const = 0;
};

class RemoteCatalog {
public:
    static constexpr const char* kBundleType = "bundle";
    static constexpr const char* kCatalogFolder = "com.tandu.catalogs";
    static constexpr const char* kBundleFolder = "com.tandu.bundles";

    /// The shipped catalogues are "catalog_*.json" in `contentFolder`; caches go below `dataFolder`.
    static void SetFolders(std::filesystem::path contentFolder, std::filesystem::path dataFolder);
    static void SetTrust(std::filesystem::path caFile);

    static engine::Promise<bool> InitAddressable(float requestTimeOut);
    /// Names of catalogues whose remote version differs; null when the check failed or timed out.
    static engine::Promise<std::shared_ptr<std::vector<std::string>>> CheckCatalogUpdate(float requestTimeOut);
    static engine::Promise<std::vector<LocatorPtr>> UpdateCatalogs(const std::vector<std::string>& catalogs);
    static bool IsResourceLocatorRemoteBundle(const CatalogLocation& loc);
    static std::shared_ptr<std::vector<LocationPtr>> GetRemoteBundleLocations(
        const std::vector<LocatorPtr>* locators, std::shared_ptr<std::vector<LocationPtr>> remoteBundleLocations = {});

    using OnStart = std::function<void(const LocationPtr&)>;
    using OnProgress = std::function<void(const LocationPtr&, float bundle, float whole)>;
    using OnFinish = std::function<void(const LocationPtr&, bool succeeded)>;
    /// Downloads each bundle into the cache; the number that succeeded, or -1 for no list.
    static engine::Promise<int> DownloadRemoteBundles(const std::vector<LocationPtr>* bundleLocations, OnStart onStart,
                                                      OnProgress onProgress, OnFinish onFinish);
    static std::int64_t ComputeLocationDataSize(const CatalogLocation& location);
    static std::string ResolveInternalId(const std::string& internalID);
    static bool GetResourceLocations(const std::string& key, const std::string& type,
                                     std::vector<LocationPtr>& locations);
    /// The same for the key that an evaluator names at run time.
    static bool GetResourceLocations(const IKeyEvaluator& key, const std::string& type,
                                     std::vector<LocationPtr>& locations);
    /// The run-time key of a key evaluator (held by pointer or shared pointer), as text; any other key unchanged.
    static std::any EvaluateKey(const std::any& key);
    /// The cache file a bundle is kept in; none for an id whose file name would lead outside the cache folder.
    static std::optional<std::filesystem::path> BundleCacheFile(const CatalogLocation& location);
    static void DeleteRemoteCatalogCacheFile();
    static void ClearAllCacheFiles();

    static const std::vector<LocatorPtr>& ResourceLocators();
    static std::filesystem::path CatalogCacheFolder();
    static std::filesystem::path BundleCacheFolder();
};

}  // namespace Qv::RDCenter::AASystem
