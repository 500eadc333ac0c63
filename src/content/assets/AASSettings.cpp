/*
 * Finds the settings record that says where downloadable content lives and picks a content root
 * that answers. Local and remote records are read on first use and cached in one shared `Settings`
 * object, which the path, root and folder accessors also draw on. `InitSettingAsync` probes the
 * roots of the local record, saves the answer to a temporary file, probes again if that answer
 * does not list the root it came from, then stores the chosen root and copies the temporary file
 * over the remote one. Folders must be set before the first read, since a cached record is not
 * read again until `ForgetSettings`.
 */
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "content/assets/AAS.h"
#include "content/assets/AASSetting.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"

namespace Qv::RDCenter::AASystem {
namespace fs = std::filesystem;

namespace {

constexpr const char* kReleaseFile = "AASSetting.json";
constexpr const char* kDebugFile = "AASSetting-debug.json";
constexpr const char* kTempSuffix = ".temp";
constexpr int kIndent = 4;

// State shared by the free functions here and the static `AAS` accessors. A null record means not
// read yet or not readable, and an empty root or folder string means none was chosen. No lock
// guards it.
struct Settings {
    fs::path streamingAssets;
    fs::path persistentData;
    fs::path trust;
    std::string remoteCDNRoot;
    std::string remoteRelativeFolder;
    std::shared_ptr<AASSetting> local;
    std::shared_ptr<AASSetting> remote;
};

// Built on the first call, so it exists whichever function is called first.
Settings& S() {
    static Settings settings;
    return settings;
}

// Selects the file name for both reading and probing, so a debug build looks for
// `AASSetting-debug.json` on disk and on the servers alike.
bool IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// Gives no value when the file cannot be opened, but an empty string for an empty file. Binary
// mode keeps the bytes as they are on disk.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // The files are written without a byte-order mark; one written by another tool is skipped.
    if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
    return content;
}

// A failure to create the folder is not checked here: the stream then fails to open and the result
// is false. An existing file is truncated on opening, so its old text is gone even if the write
// fails.
bool WriteText(const fs::path& file, const std::string& text) {
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Recursive printer: the caller places the first line, and `depth` sets the indentation of the
// lines after it. At depth 1, members are indented by 8 spaces and the closing bracket by 4. Names
// go through `Dump` so that they are quoted and escaped.
std::string Indented(const engine::Json& json, int depth) {
    const std::string pad(static_cast<std::size_t>(depth * kIndent), ' ');
    const std::string inner(static_cast<std::size_t>((depth + 1) * kIndent), ' ');
    if (json.IsObject()) {
        std::string out = "{\n";
        const auto& members = json.Members();
        for (std::size_t i = 0; i < members.size(); ++i) {
            out += inner + engine::Json(members[i].first).Dump() + ": " + Indented(members[i].second, depth + 1);
            out += i + 1 < members.size() ? ",\n" : "\n";
        }
        return out + pad + "}";
    }
    // An empty list stays on one line as `[]`, while an empty object takes two lines.
    if (json.IsList()) {
        if (json.Items().empty()) return "[]";
        std::string out = "[\n";
        const auto& items = json.Items();
        for (std::size_t i = 0; i < items.size(); ++i)
            out += inner + Indented(items[i], depth + 1) + (i + 1 < items.size() ? ",\n" : "\n");
        return out + pad + "]";
    }
    return json.Dump();
}

/// A GET that holds the main thread until it is answered or the time limit passes.
std::optional<std::string> BlockingGet(const std::string& url) {
    // The limit is in whole milliseconds, so 10 seconds become 10000. It bounds the connection,
    // the whole request and the waiting loop below.
    const auto limit = std::chrono::milliseconds(static_cast<int>(AASSetting::blockingReadSeconds * 1000));
    engine::HttpClient client({.caFile = S().trust, .connectTimeout = limit, .totalTimeout = limit});
    std::optional<engine::HttpResponse> answer;
    client.Get(url, [&answer](const engine::HttpResponse& response) { answer = response; });
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        // Draining the queue here lets callbacks posted to this thread run while it waits. Other
        // queued work runs too, so callers must expect state to change during this call.
        engine::DrainMainThreadQueue();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The callback writes to the local `answer` by reference, so no request may outlive this
    // function.
    client.CancelAll();
    // Accepts status 200 alone, unlike the probe, which takes any status from 200 to 299.
    if (!answer || answer->status != 200 || !answer->error.empty()) return std::nullopt;
    return answer->body;
}

// Empty for a null record as well as for one without roots, so callers can test one value before
// falling back.
std::string FirstRoot(const std::shared_ptr<AASSetting>& setting) {
    return setting && !setting->CDNRoots.empty() ? setting->CDNRoots.front() : std::string();
}

// Matches the error text without regard to case. It affects only which warning is logged; the
// probe moves to the next root either way.
bool IsTimeOut(const std::string& error) {
    std::string lower = error;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("timed out") != std::string::npos || lower.find("timeout") != std::string::npos;
}

/// One probe over the roots of a record: each root once, from a random one on, until one answers with settings.
struct Probe : std::enable_shared_from_this<Probe> {
    std::shared_ptr<AASSetting> setting;
    float timeOut = 0;
    // Each accepted answer overwrites this file, and the caller reads it back after the promise
    // resolves.
    fs::path saveTo;
    bool keepAsRemote = false;
    // `start` stays fixed while `attempt` counts the requests made, so their sum modulo the root
    // count visits every root once. With 3 roots and `start` 2, the order is 2, 0, 1.
    std::size_t start = 0;
    std::size_t attempt = 0;
    std::string subUrl;
    std::unique_ptr<engine::HttpClient> client;
    // Resolves to the root that answered, or to an empty string when all of them failed.
    engine::Promise<std::string> result;

    void Next() {
        const std::vector<std::string>& roots = setting->CDNRoots;
        if (attempt >= roots.size()) {
            std::string all;
            for (std::size_t i = 0; i < roots.size(); ++i) all += (i ? ", " : "") + roots[i];
            AAS::LogError("Request All URL:" + all + " Fail.");
            Finish({});
            return;
        }
        const std::string root = roots[(attempt + start) % roots.size()];
        const std::string url = root + subUrl;
        ++attempt;
        // The callback holds the probe, because the function that created it keeps no reference
        // after returning.
        auto self = shared_from_this();
        client->Get(url,
                    [self, root, url](const engine::HttpResponse& response) { self->Answered(root, url, response); });
    }

    void Answered(const std::string& root, const std::string& url, const engine::HttpResponse& response) {
        if (!response.error.empty()) {
            if (IsTimeOut(response.error))
                engine::LogWarning("Request SettingURL:{}, TimeOut:{}, Progress:{}.", url, timeOut, 0);
            else
                engine::LogWarning("Request SettingURL:{}, NetworkError:{}", url, response.error);
            return Next();
        }
        if (response.status < 200 || response.status >= 300) {
            engine::LogWarning("Request SettingURL:{}, HttpError:{}", url, fmt::format("HTTP/1.1 {}", response.status));
            return Next();
        }
        // Only settings that parse are written where the caller reads them, so a bad answer never replaces a good
        // download.
        std::shared_ptr<AASSetting> parsed = AASSetting::Parse(response.body);
        // An unusable body counts as a failed root, just like a network error, and so does a
        // failed save below.
        if (!parsed) {
            AAS::LogError("Read Fail Remote Setting at Path: " + saveTo.string() + ", SettingURL:" + url + ".");
            return Next();
        }
        if (!WriteText(saveTo, response.body)) {
            AAS::LogError("Read Fail Remote Setting at Path: " + saveTo.string() + ", SettingURL:" + url + ".");
            return Next();
        }
        // Replaces the cached remote record at once, before the caller has chosen a root or copied
        // the file.
        if (keepAsRemote) S().remote = parsed;
        Finish(root);
    }

    // Ends the probe; an empty `root` reports failure. The promise is copied first, so resolving
    // it does not depend on the probe's lifetime.
    void Finish(const std::string& root) {
        engine::Promise<std::string> done = result;
        // The client is released on the main thread after its last answer has been handled.
        engine::PostToMainThread([keep = shared_from_this()] { keep->client.reset(); });
        done.Resolve(root);
    }
};

// Runs one probe and resolves to a root or an empty string. A missing record, an empty root list
// or a save path without a folder is logged and resolves to empty at once, so callers handle one
// kind of failure.
engine::Promise<std::string> GetReachableRemoteSetting(std::shared_ptr<AASSetting> setting, float requestTimeOut,
                                                       const fs::path& pathToSaveDownload, bool saveRemoteSet) {
    if (!setting || setting->CDNRoots.empty()) {
        engine::LogError("AASSetting.CDNRoots Is Null or Empty.");
        return engine::Promise<std::string>::Resolved(std::string());
    }
    if (pathToSaveDownload.parent_path().empty()) {
        engine::LogError("AAS.pathRemoteSetting({}) is INVALID", pathToSaveDownload.string());
        return engine::Promise<std::string>::Resolved(std::string());
    }
    std::error_code error;
    fs::create_directories(pathToSaveDownload.parent_path(), error);
    auto probe = std::make_shared<Probe>();
    probe->setting = std::move(setting);
    probe->timeOut = requestTimeOut;
    probe->saveTo = pathToSaveDownload;
    probe->keepAsRemote = saveRemoteSet;
    // For `dev`, `Windows` and `1.2` in a release build this is
    // `/dev/Windows/1.2/AASSetting.json`. It starts with a slash, so roots are expected to end
    // without one.
    probe->subUrl =
        "/" + probe->setting->CombineURLRelativeFolder() + "/" + AASSetting::GetSettingFileName(IsDebugBuild());
    // Applies to each request, not to the whole probe: at 2.5 seconds, three silent roots can take
    // about 7.5 seconds.
    const auto limit = std::chrono::milliseconds(static_cast<int>(requestTimeOut * 1000));
    probe->client = std::make_unique<engine::HttpClient>(
        engine::HttpOptions{.caFile = S().trust, .connectTimeout = limit, .totalTimeout = limit});
    const int count = static_cast<int>(probe->setting->CDNRoots.size());
    // Starting at random spreads players over the roots. Without a world there is no generator to
    // ask, and the first root in the list goes first.
    probe->start =
        engine::World::Exists() ? static_cast<std::size_t>(engine::World::Current().GetRandom().Range(0, count)) : 0;
    probe->Next();
    return probe->result;
}

}  // namespace

std::string AASSetting::CombineURLRelativeFolder() const {
    return DevelopCode + "/" + Platform + "/" + BundleVersion;
}

std::string AASSetting::ToString() const {
    return BundleVersion + "-" + ResVersion + "(" + std::to_string(BundleVersionCode) + ")";
}

// Empty text gives null without a log entry; text that fails to convert is logged.
std::shared_ptr<AASSetting> AASSetting::Parse(const std::string& text) {
    if (text.empty()) return nullptr;
    try {
        return std::make_shared<AASSetting>(engine::FromJson<AASSetting>(text));
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
        return nullptr;
    }
}

// A missing file is not logged here, which lets accessors probe for an optional file quietly. An
// address blocks the calling thread through `BlockingGet`.
std::shared_ptr<AASSetting> AASSetting::ReadSettingFromFile(const std::string& settingPath) {
    std::optional<std::string> text;
    if (settingPath.find("://") != std::string::npos)
        text = BlockingGet(settingPath);
    else if (fs::is_regular_file(settingPath))
        text = ReadText(settingPath);
    if (!text || text->empty()) return nullptr;
    return Parse(*text);
}

bool AASSetting::WriteSettingToFile(const std::string& settingPath, const AASSetting& setting) {
    const fs::path path(settingPath);
    if (path.parent_path().empty()) return false;
    // The serialised text is parsed again because `Indented` walks a JSON tree rather than the
    // record's fields.
    return WriteText(path, Indented(engine::Json::Parse(engine::ToJson(setting)), 0));
}

std::string AASSetting::GetSettingFileName(bool isDebug) {
    return isDebug ? kDebugFile : kReleaseFile;
}

// For `Windows` in a release build: `AAS/Windows/AASSetting.json`. The local and remote copies
// share this path below different folders.
std::string AASSetting::GetSaveFileRelativePath(const std::string& platform, bool isDebug) {
    return "AAS/" + platform + "/" + GetSettingFileName(isDebug);
}

std::string AASSetting::GetRuntimePlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

void AAS::SetSettingFolders(std::filesystem::path streamingAssets, std::filesystem::path persistentData) {
    S().streamingAssets = std::move(streamingAssets);
    S().persistentData = std::move(persistentData);
}

// Read when a client is created, so a change affects later requests and not a probe already
// running.
void AAS::SetSettingTrust(std::filesystem::path caFile) {
    S().trust = std::move(caFile);
}

std::string AAS::relativePathSetting() {
    return AASSetting::GetSaveFileRelativePath(AASSetting::GetRuntimePlatformName(), IsDebugBuild());
}

std::string AAS::pathLocalSetting() {
    return (S().streamingAssets / relativePathSetting()).string();
}
std::string AAS::pathRemoteSetting() {
    return (S().persistentData / relativePathSetting()).string();
}

// Only a successful read is cached. While the file is missing or does not parse, each call tries
// again.
std::shared_ptr<AASSetting> AAS::localSetting() {
    if (!S().local) S().local = AASSetting::ReadSettingFromFile(pathLocalSetting());
    return S().local;
}

std::shared_ptr<AASSetting> AAS::remoteSetting() {
    if (!S().remote) S().remote = AASSetting::ReadSettingFromFile(pathRemoteSetting());
    return S().remote;
}

// The chosen root wins, then the first root of the remote record, then that of the local one. A
// fallback is not stored, so it can change once a record loads; with none available the result is
// empty.
std::string AAS::remoteCDNRoot() {
    if (!S().remoteCDNRoot.empty()) return S().remoteCDNRoot;
    if (std::string root = FirstRoot(remoteSetting()); !root.empty()) return root;
    if (std::string root = FirstRoot(localSetting()); !root.empty()) return root;
    return S().remoteCDNRoot;
}

void AAS::remoteCDNRoot(std::string root) {
    S().remoteCDNRoot = std::move(root);
}

std::string AAS::remoteRelativeFolder() {
    if (!S().remoteRelativeFolder.empty()) return S().remoteRelativeFolder;
    if (std::string root = FirstRoot(remoteSetting()); !root.empty()) return root;
    if (std::string root = FirstRoot(localSetting()); !root.empty()) return root;
    return S().remoteRelativeFolder;
}

void AAS::remoteRelativeFolder(std::string folder) {
    S().remoteRelativeFolder = std::move(folder);
}

// Removes the file but leaves a record already cached in place. Errors are ignored, and a missing
// file is no error.
void AAS::DeleteRemoteSettingCacheFile() {
    std::error_code error;
    if (fs::exists(pathRemoteSetting(), error)) fs::remove(pathRemoteSetting(), error);
}

// The folders and the certificate file are kept, so the next access reads the same paths again.
// Files on disk are untouched.
void AAS::ForgetSettings() {
    S().local.reset();
    S().remote.reset();
    S().remoteCDNRoot.clear();
    S().remoteRelativeFolder.clear();
}

engine::Promise<void> AAS::InitSettingAsync(float requestTimeOut) {
    engine::Promise<void> done;
    const std::shared_ptr<AASSetting> local = localSetting();
    if (!local) {
        LogError("Read Fail Local Setting at Path: " + pathLocalSetting());
        done.Resolve();
        return done;
    }
    // A time limit of zero or less skips probing, leaving the root accessors to their fallbacks.
    if (requestTimeOut <= 0 || local->CDNRoots.empty()) {
        done.Resolve();
        return done;
    }
    // Probes write beside the remote file, so a failed one leaves the previous download intact.
    const std::string temp = pathRemoteSetting() + kTempSuffix;
    // Shared ending of the successful paths: stores the root, then promotes the temporary file. A
    // failed copy is ignored and the promise still resolves, as the root is usable without it.
    auto adopt = [done, temp](const std::string& root) {
        S().remoteCDNRoot = root;
        std::error_code error;
        // The temporary file is only ever written with settings that parsed.
        if (AASSetting::ReadSettingFromFile(temp))
            fs::copy_file(temp, pathRemoteSetting(), fs::copy_options::overwrite_existing, error);
        done.Resolve();
    };
    GetReachableRemoteSetting(local, requestTimeOut, temp, true)
        .Then([done, temp, requestTimeOut, adopt](const std::string& localRoot) {
            if (localRoot.empty()) {
                LogError("Fail to Request a Reachable CDNRoot in Local AASSetting.");
                done.Resolve();
                return;
            }
            const std::shared_ptr<AASSetting> remote = AASSetting::ReadSettingFromFile(temp);
            if (!remote) {
                LogError(fmt::format("Fail to Read Setting From FilePath: {}.", temp));
                done.Resolve();
                return;
            }
            const auto& roots = remote->CDNRoots;
            // If root A answers with settings listing A and C, A is adopted directly. If they list
            // B and C, A is no longer a listed root and those two are probed. The comparison is
            // exact, so a trailing slash makes a different root.
            if (std::find(roots.begin(), roots.end(), localRoot) != roots.end()) {
                adopt(localRoot);
                return;
            }
            // This probe builds its URL from the downloaded record, so the folder may differ from
            // the first one. It reuses the temporary file but does not replace the cached remote
            // record.
            GetReachableRemoteSetting(remote, requestTimeOut, temp, false)
                .Then([adopt, localRoot](const std::string& remoteRoot) {
                    if (remoteRoot.empty()) {
                        LogError("Fail to Request a Reachable CDNRoot in Remote AASSetting. Use Local CDNRoot: " +
                                 localRoot);
                        // The local root has already answered, so it serves as the fallback; the
                        // temporary file still holds the settings it sent.
                        adopt(localRoot);
                    } else {
                        adopt(remoteRoot);
                    }
                });
        })
        .Catch([done](std::exception_ptr error) { done.Reject(error); });
    return done;
}

}  // namespace Qv::RDCenter::AASystem
