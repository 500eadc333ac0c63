/*
 * Keeps the parsed catalogues in one process-wide list, refreshes them over HTTP and downloads the
 * remote bundles they point to. SetFolders comes first, then InitAddressable fills the list from
 * the content folder and the catalogue cache. CheckCatalogUpdate compares versions without
 * changing the list, while UpdateCatalogs stores new text in the cache and swaps the entry in
 * place. Key lookup reads that list, and GetRemoteBundleLocations works on a list it is handed,
 * giving locations that DownloadRemoteBundles can fetch. Results arrive through promises settled
 * from posted main-thread steps or from response handlers.
 */
#include "content/assets/RemoteCatalog.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "content/assets/AAS.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"
#include "engine/net/HttpClient.h"

namespace Qv::RDCenter::AASystem {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCatalogPrefix = "catalog_";
constexpr const char* kCatalogExtension = ".json";
// Limit in seconds for catalogue updates and bundle downloads; the version check takes its
// caller's limit instead.
constexpr float kDownloadSeconds = 60;

// The order of the locators is the lookup order. Both cache folders lie below data, and trust is
// read whenever a new client is built.
struct Package {
    fs::path content;
    fs::path data;
    fs::path trust;
    std::vector<LocatorPtr> locators;
};

// Built on first use, so it is ready even when called during static initialisation.
Package& P() {
    static Package package;
    return package;
}

// Gives nullopt when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder that cannot be made is not reported on its own: the stream then fails to open and the
// result is false. Truncation keeps the tail of a longer old file from surviving.
bool WriteFile(const fs::path& file, const std::string& bytes) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

/// A name that can only ever be one file inside its folder.
bool IsPlainFileName(const std::string& name) {
    // A single dot would pass the character test below, so it is refused by name. A name of 200
    // characters grows to 213 with the catalogue prefix and extension, still below the usual
    // 255-byte limit of file systems.
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    // Slashes, backslashes, colons and spaces fail here, so the name stays one path component. The
    // character is taken as unsigned because isalnum is undefined for negative values.
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; }) &&
           name.find("..") == std::string::npos;
}

// One limit serves both connecting and the whole request: 2.5 seconds become 2500 ms, and a
// negative value becomes 0.
std::unique_ptr<engine::HttpClient> Client(float seconds) {
    const auto limit = std::chrono::milliseconds(static_cast<int>(std::max(seconds, 0.0f) * 1000));
    return std::make_unique<engine::HttpClient>(
        engine::HttpOptions{.caFile = P().trust, .connectTimeout = limit, .totalTimeout = limit});
}

/// Keeps a client alive until its last answer has been handled, then lets it go on the main thread.
void Retire(std::shared_ptr<std::unique_ptr<engine::HttpClient>> client) {
    // Response handlers call this while the client is still running them, so resetting it on the
    // spot would destroy it under its own call. Those handlers also share the holder; emptying it
    // ends the loop of client and handlers owning each other.
    engine::PostToMainThread([client] { client->reset(); });
}

// A location with dependencies contributes those dependencies, one level deep, and not itself; one
// without dependencies is tested directly. An asset that needs one local and one remote bundle
// therefore adds just the remote one.
void Collect(const CatalogLocation& location, std::set<const CatalogLocation*>& seen,
             const std::shared_ptr<CatalogLocation const>& self, std::vector<LocationPtr>& out) {
    auto test = [&](const LocationPtr& candidate) {
        // The remote test runs first, so that seen holds accepted locations alone. The insert
        // fails for an address already collected, which keeps a bundle shared by several assets
        // from being listed twice.
        if (RemoteCatalog::IsResourceLocatorRemoteBundle(*candidate) && seen.insert(candidate.get()).second)
            out.push_back(candidate);
    };
    if (location.dependencies.empty())
        test(self);
    else
        for (const LocationPtr& dependency : location.dependencies) test(dependency);
}

}  // namespace

// Works in two passes, because a dependency may name a location that stands later in the text: all
// locations are made first, then linked by id. Throws on an unsuitable name or an unknown
// dependency, and callers are expected to catch.
std::shared_ptr<ResourceLocator> ResourceLocator::Parse(const std::string& text) {
    const engine::Json json = engine::Json::Parse(text);
    auto locator = std::make_shared<ResourceLocator>();
    locator->name = json["name"].AsText();
    // UpdateCatalogs builds a cache file name from this name, so it must not be able to carry a
    // path.
    if (!IsPlainFileName(locator->name)) throw engine::JsonError("a catalogue name that is no plain name");
    // Both fields may be absent and then stay empty. An empty remote keeps the catalogue out of
    // checks and updates.
    if (const engine::Json* version = json.Find("version")) locator->version = version->AsText();
    if (const engine::Json* remote = json.Find("remote")) locator->remote = remote->AsText();
    std::vector<std::shared_ptr<CatalogLocation>> made;
    for (const engine::Json& item : json["locations"].Items()) {
        auto location = std::make_shared<CatalogLocation>();
        location->key = item["key"].AsText();
        location->resourceType = item["type"].AsText();
        location->internalId = item["id"].AsText();
        // Left unset when absent, which keeps an unknown size apart from a stated size of zero.
        if (const engine::Json* size = item.Find("size")) location->size = size->AsInteger();
        made.push_back(location);
    }
    const auto& items = json["locations"].Items();
    // The first pass made one location per item, so index i means the same entry in both lists.
    for (std::size_t i = 0; i < made.size(); ++i) {
        const engine::Json* dependencies = items[i].Find("dependencies");
        if (!dependencies) continue;
        for (const engine::Json& id : dependencies->Items()) {
            // When two locations carry the same id, the earlier one is taken.
            auto target =
                std::find_if(made.begin(), made.end(), [&](const auto& l) { return l->internalId == id.AsText(); });
            if (target == made.end()) throw engine::JsonError("a dependency on no location: " + id.AsText());
            made[i]->dependencies.push_back(*target);
        }
    }
    // From here on the locations are shared as const, so their links have to be complete by now.
    locator->locations_.assign(made.begin(), made.end());
    return locator;
}

// Gives each key once, in order of first appearance: a, b, a becomes a, b.
std::vector<std::string> ResourceLocator::Keys() const {
    std::vector<std::string> keys;
    for (const LocationPtr& location : locations_)
        if (std::find(keys.begin(), keys.end(), location->key) == keys.end()) keys.push_back(location->key);
    return keys;
}

// Replaces the contents of found rather than adding to them, so a caller that merges several
// catalogues needs a separate vector for each call.
bool ResourceLocator::Locate(const std::string& key, const std::string& type, std::vector<LocationPtr>& found) const {
    found.clear();
    for (const LocationPtr& location : locations_)
        if (location->key == key && (type.empty() || location->resourceType == type)) found.push_back(location);
    return !found.empty();
}

// Catalogues read from the former folders are dropped, so lookups find nothing until
// InitAddressable runs again. The trust file is kept.
void RemoteCatalog::SetFolders(fs::path contentFolder, fs::path dataFolder) {
    P().content = std::move(contentFolder);
    P().data = std::move(dataFolder);
    P().locators.clear();
}

// Takes effect for clients built afterwards.
void RemoteCatalog::SetTrust(fs::path caFile) {
    P().trust = std::move(caFile);
}
fs::path RemoteCatalog::CatalogCacheFolder() {
    return P().data / kCatalogFolder;
}
fs::path RemoteCatalog::BundleCacheFolder() {
    return P().data / kBundleFolder;
}
// This is the live list: SetFolders and InitAddressable empty it and UpdateCatalogs swaps entries,
// so copy it if it must outlast such a call.
const std::vector<LocatorPtr>& RemoteCatalog::ResourceLocators() {
    return P().locators;
}

// The files are read and parsed before the call returns; just the answer is deferred. It is false
// when some file failed, though the catalogues that did parse stay usable. A missing folder is no
// failure.
engine::Promise<bool> RemoteCatalog::InitAddressable(float /*requestTimeOut*/) {
    engine::Promise<bool> done;
    bool ok = true;
    P().locators.clear();
    // The shipped catalogues first; an updated copy in the cache takes the place of the one of its name.
    for (const fs::path& folder : {P().content, CatalogCacheFolder()}) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(kCatalogPrefix) && name.ends_with(kCatalogExtension)) files.push_back(entry.path());
        }
        // Directory iteration has no defined order; sorting makes the lookup order the same on
        // each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            try {
                LocatorPtr locator = ResourceLocator::Parse(ReadFile(file).value_or(""));
                // Replacing in place keeps the position: a cached copy of the catalogue at index 0
                // stays at index 0 and still comes first in lookups.
                auto same = std::find_if(P().locators.begin(), P().locators.end(),
                                         [&](const LocatorPtr& l) { return l->name == locator->name; });
                if (same != P().locators.end())
                    *same = locator;
                else
                    P().locators.push_back(locator);
            } catch (const std::exception&) {
                // The list is touched after a successful parse, so a broken cached copy leaves the
                // shipped catalogue standing, and the loop goes on to the next file.
                ok = false;
            }
        }
    }
    // Like every completion of the package, the answer comes on a later drain, never inside the call.
    engine::PostToMainThread([done, ok] { done.Resolve(ok); });
    return done;
}

// Asks for all updatable catalogues at once and answers after the last response. A single failure
// turns the whole result into null, whereas an empty list means that nothing changed.
engine::Promise<std::shared_ptr<std::vector<std::string>>> RemoteCatalog::CheckCatalogUpdate(float requestTimeOut) {
    using Names = std::shared_ptr<std::vector<std::string>>;
    engine::Promise<Names> done;
    struct Check {
        Names names = std::make_shared<std::vector<std::string>>();
        std::size_t waiting = 0;
        std::string error;
    };
    auto check = std::make_shared<Check>();
    auto client = std::make_shared<std::unique_ptr<engine::HttpClient>>(Client(requestTimeOut));
    // Each response handler calls this once, and the last call settles the promise. With three
    // catalogues the counter goes to 2, then 1, and at 0 the result is given.
    auto finish = [done, check, client] {
        if (--check->waiting > 0) return;
        Retire(client);
        if (!check->error.empty()) {
            AAS::LogError("CheckCatalogUpdate failed: " + check->error);
            done.Resolve(nullptr);
        } else {
            done.Resolve(check->names);
        }
    };
    // Counting is finished before the first request goes out, so an early answer cannot bring the
    // counter to zero while others are still to be sent.
    for (const LocatorPtr& locator : P().locators)
        if (!locator->remote.empty()) ++check->waiting;
    // With no request there is no handler to call finish, and calling it here would wrap the
    // unsigned counter below zero.
    if (check->waiting == 0) {
        engine::PostToMainThread([done, check] { done.Resolve(check->names); });
        return done;
    }
    for (const LocatorPtr& locator : P().locators) {
        if (locator->remote.empty()) continue;
        (*client)->Get(locator->remote, [check, locator, finish, requestTimeOut](const engine::HttpResponse& response) {
            if (!response.error.empty()) {
                // A timeout is recognised by the wording of the client's error text, so this
                // depends on that text containing "timed out".
                const bool late = response.error.find("timed out") != std::string::npos;
                if (check->error.empty())
                    check->error =
                        late ? fmt::format("CAN NOT Succeed within checkTimeOut: {}", requestTimeOut) : response.error;
            } else if (!response.Succeeded()) {
                if (check->error.empty()) check->error = fmt::format("Status: Failed ({})", response.status);
            } else {
                try {
                    // Versions are compared for equality alone, so an older remote version also
                    // counts as an update. The parsed catalogue is discarded; UpdateCatalogs
                    // downloads it again.
                    if (ResourceLocator::Parse(response.body)->version != locator->version)
                        check->names->push_back(locator->name);
                } catch (const std::exception& error) {
                    if (check->error.empty()) check->error = error.what();
                }
            }
            // Reached on failures too, parse errors being caught above; a path that skipped it
            // would leave the promise pending for good.
            finish();
        });
    }
    return done;
}

// Names that are unknown or have no remote address are passed over. The first failure rejects the
// promise at once, yet the remaining downloads still run and are installed. The resolved list is
// in order of arrival.
engine::Promise<std::vector<LocatorPtr>> RemoteCatalog::UpdateCatalogs(const std::vector<std::string>& catalogs) {
    engine::Promise<std::vector<LocatorPtr>> done;
    auto updated = std::make_shared<std::vector<LocatorPtr>>();
    auto client = std::make_shared<std::unique_ptr<engine::HttpClient>>(Client(kDownloadSeconds));
    auto waiting = std::make_shared<std::size_t>(0);
    // A separate copy, so that handlers changing the shared list do not disturb the sending loop,
    // and the full count is known before the first request.
    std::vector<LocatorPtr> chosen;
    for (const LocatorPtr& locator : P().locators)
        if (!locator->remote.empty() && std::find(catalogs.begin(), catalogs.end(), locator->name) != catalogs.end())
            chosen.push_back(locator);
    *waiting = chosen.size();
    if (chosen.empty()) {
        engine::PostToMainThread([done] { done.Resolve({}); });
        return done;
    }
    for (const LocatorPtr& old : chosen) {
        (*client)->Get(old->remote, [done, updated, client, waiting, old](const engine::HttpResponse& response) {
            try {
                if (!response.Succeeded()) throw std::runtime_error("catalogue " + old->name + ": " + response.error);
                // Parsing precedes the write, so a download that does not parse leaves the cached
                // file as it was.
                LocatorPtr fresh = ResourceLocator::Parse(response.body);
                // The cached file is named after the catalogue it replaces, whatever name the download gives.
                fresh->name = old->name;
                // Without an address the new entry would be left out of later checks.
                if (fresh->remote.empty()) fresh->remote = old->remote;
                WriteFile(CatalogCacheFolder() / (kCatalogPrefix + old->name + kCatalogExtension), response.body);
                // Matches by pointer and keeps the position. If the list was cleared in the
                // meantime nothing is replaced, but the catalogue is still reported as updated.
                std::replace(P().locators.begin(), P().locators.end(), old, fresh);
                updated->push_back(fresh);
            } catch (const std::exception& error) {
                if (done.IsPending()) done.Reject(error.what());
            }
            // Failed answers count as well, so the client is retired after the last one in either
            // case.
            if (--*waiting == 0) {
                Retire(client);
                if (done.IsPending()) done.Resolve(*updated);
            }
        });
    }
    return done;
}

// The id needs a scheme: a plain path has no "://", and a file scheme is refused as local. Both
// tests are case-sensitive.
bool RemoteCatalog::IsResourceLocatorRemoteBundle(const CatalogLocation& loc) {
    return loc.resourceType == kBundleType && loc.internalId.find("://") != std::string::npos &&
           !loc.internalId.starts_with("file://");
}

// A given result list is extended and returned as the same object; otherwise a new one is made. A
// null catalogue list gives null.
std::shared_ptr<std::vector<LocationPtr>> RemoteCatalog::GetRemoteBundleLocations(
    const std::vector<LocatorPtr>* locators, std::shared_ptr<std::vector<LocationPtr>> remoteBundleLocations) {
    if (!locators) return nullptr;
    auto result = remoteBundleLocations ? remoteBundleLocations : std::make_shared<std::vector<LocationPtr>>();
    std::set<const CatalogLocation*> seen;
    // Seeding with what the caller already holds prevents repeats. Identity is the address, so
    // locations of a freshly parsed catalogue count as new.
    for (const LocationPtr& already : *result) seen.insert(already.get());
    for (const LocatorPtr& locator : *locators) {
        for (const std::string& key : locator->Keys()) {
            std::vector<LocationPtr> found;
            locator->Locate(key, "", found);
            for (const LocationPtr& location : found) Collect(*location, seen, location, *result);
        }
    }
    return result;
}

std::optional<fs::path> RemoteCatalog::BundleCacheFile(const CatalogLocation& location) {
    // An id ending in "/pack/hero.bundle?v=3" leaves "hero.bundle?v=3" here, and the cut at index
    // 11 gives "hero.bundle". Without a slash, npos + 1 wraps to 0 and the whole id is used.
    std::string name = location.internalId.substr(location.internalId.find_last_of('/') + 1);
    if (const auto query = name.find_first_of("?#"); query != std::string::npos) name.resize(query);
    if (!IsPlainFileName(name)) return std::nullopt;
    return BundleCacheFolder() / name;
}

// Bundles are fetched one after another. For each, the callbacks run as start, progress 0,
// progress 1, finish, whether it succeeded or not. The result is 0 for an empty list and -1 for a
// null one. A file already in the cache is downloaded again and overwritten.
engine::Promise<int> RemoteCatalog::DownloadRemoteBundles(const std::vector<LocationPtr>* bundleLocations,
                                                          OnStart onStart, OnProgress onProgress, OnFinish onFinish) {
    engine::Promise<int> done;
    if (!bundleLocations) {
        engine::PostToMainThread([done] { done.Resolve(-1); });
        return done;
    }
    struct Run {
        std::vector<LocationPtr> locations;
        std::size_t index = 0;
        int ok = 0;
        OnStart onStart;
        OnProgress onProgress;
        OnFinish onFinish;
        std::shared_ptr<std::unique_ptr<engine::HttpClient>> client;
        engine::Promise<int> done;
        std::function<void()> next;
    };
    auto run = std::make_shared<Run>();
    // Copied, because the work goes on after the call returns and the caller's list may be gone by
    // then.
    run->locations = *bundleLocations;
    run->onStart = std::move(onStart);
    run->onProgress = std::move(onProgress);
    run->onFinish = std::move(onFinish);
    run->client = std::make_shared<std::unique_ptr<engine::HttpClient>>(Client(kDownloadSeconds));
    run->done = done;
    // The run owns this function, so capturing the run strongly would make it own itself. The
    // posted steps and settle hold it instead.
    run->next = [weak = std::weak_ptr<Run>(run)] {
        auto self = weak.lock();
        if (!self) return;
        if (self->index >= self->locations.size()) {
            Retire(self->client);
            // Clearing next destroys the function object that is running, so what follows uses
            // locals alone.
            const int ok = self->ok;
            engine::Promise<int> finished = self->done;
            self->next = nullptr;  // ends the cycle that keeps the run alive
            finished.Resolve(ok);
            return;
        }
        const LocationPtr location = self->locations[self->index];
        const float count = static_cast<float>(self->locations.size());
        if (self->onStart) self->onStart(location);
        // For the second of four bundles the whole goes from 0.25 here to 0.5 in settle.
        if (self->onProgress) self->onProgress(location, 0.0f, static_cast<float>(self->index) / count);
        // Must run exactly once per bundle, since it advances the index and schedules the next
        // step. Its copy of self keeps the run alive while a request is under way.
        auto settle = [self, location, count](bool succeeded) {
            if (self->onProgress) self->onProgress(location, 1.0f, static_cast<float>(self->index + 1) / count);
            if (succeeded) ++self->ok;
            if (self->onFinish) self->onFinish(location, succeeded);
            ++self->index;
            // Posting instead of calling lets the response handler return first and keeps a long
            // list from nesting calls.
            engine::PostToMainThread([self] {
                if (self->next) self->next();
            });
        };
        const std::optional<fs::path> file = BundleCacheFile(*location);
        // A refused location is settled as failed and the run continues with the next.
        if (!file || !IsResourceLocatorRemoteBundle(*location)) {
            engine::PostToMainThread([settle] { settle(false); });
            return;
        }
        (*self->client)->Get(location->internalId, [settle, file](const engine::HttpResponse& response) {
            // The order matters: the body of a failed response is not written to the cache.
            settle(response.Succeeded() && WriteFile(*file, response.body));
        });
    };
    // The run keeps itself alive through the posted steps until its last bundle is settled.
    engine::PostToMainThread([run] { run->next(); });
    return done;
}

// An unknown size counts as 0, so a sum over such locations is a lower bound.
std::int64_t RemoteCatalog::ComputeLocationDataSize(const CatalogLocation& location) {
    return location.size.value_or(0);
}

std::string RemoteCatalog::ResolveInternalId(const std::string& internalID) {
    return internalID;
}

// Joins the matches of all catalogues in list order. Repeats are detected by pointer, so two
// catalogues that describe the same id both contribute.
bool RemoteCatalog::GetResourceLocations(const std::string& key, const std::string& type,
                                         std::vector<LocationPtr>& locations) {
    locations.clear();
    if (key.empty() || P().locators.empty()) return false;
    bool merged = false;
    for (const LocatorPtr& locator : P().locators) {
        std::vector<LocationPtr> found;
        if (!locator->Locate(key, type, found)) continue;
        if (locations.empty() && !merged) {
            locations = found;
            merged = true;
            continue;
        }
        for (const LocationPtr& location : found)
            if (std::find(locations.begin(), locations.end(), location) == locations.end())
                locations.push_back(location);
    }
    return !locations.empty();
}

bool RemoteCatalog::GetResourceLocations(const IKeyEvaluator& key, const std::string& type,
                                         std::vector<LocationPtr>& locations) {
    // The cast to string holds because the argument arrives as a const IKeyEvaluator pointer, for
    // which EvaluateKey returns the string from RuntimeKey.
    const std::any evaluated = EvaluateKey(&key);
    return GetResourceLocations(std::any_cast<std::string>(evaluated), type, locations);
}

// any_cast needs the exact stored type: a pointer to a derived evaluator or to a non-const one is
// not recognised and comes back unchanged, as does a null pointer.
std::any RemoteCatalog::EvaluateKey(const std::any& key) {
    if (const auto* evaluator = std::any_cast<const IKeyEvaluator*>(&key); evaluator && *evaluator)
        return (*evaluator)->RuntimeKey();
    if (const auto* shared = std::any_cast<std::shared_ptr<const IKeyEvaluator>>(&key); shared && *shared)
        return (*shared)->RuntimeKey();
    return key;
}

// Catalogues already in memory stay in use; the shipped versions return with the next
// InitAddressable.
void RemoteCatalog::DeleteRemoteCatalogCacheFile() {
    std::error_code error;
    // A cache folder that was never made holds nothing to delete.
    if (!fs::is_directory(CatalogCacheFolder(), error)) return;
    for (const auto& entry : fs::directory_iterator(CatalogCacheFolder(), error))
        if (entry.path().filename().string().starts_with(kCatalogPrefix)) fs::remove(entry.path(), error);
}

// The bundle folder goes as a whole, while in the catalogue folder just the files with the
// catalogue prefix are removed.
void RemoteCatalog::ClearAllCacheFiles() {
    std::error_code error;
    fs::remove_all(BundleCacheFolder(), error);
    DeleteRemoteCatalogCacheFile();
    AAS::DeleteRemoteSettingCacheFile();
}

}  // namespace Qv::RDCenter::AASystem
