/*
 * Runs the remote catalogue against a loopback TLS server. Each test ships a catalogue file into a
 * temporary content folder, initialises from it, and then lists bundles, downloads them, fetches
 * updates or looks up keys. The server's handler plays the remote side with good bundles, a
 * missing one, a newer catalogue and a slow one. RemoteCatalog keeps its folders and trust in
 * static state, so the fixture sets them before each test and clears them afterwards. Promises are
 * waited for by Await, which drains pending work on the test's own thread.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "content/assets/RemoteCatalog.h"
#include "engine/core/Log.h"
#include "support/DrainUntil.h"
#include "support/TempFolder.h"
#include "support/TestTlsServer.h"

using namespace Qv::RDCenter::AASystem;

namespace content::testing {
namespace {

// Waits up to ten seconds for the promise to settle, then collects its value. The callback may not
// run inside Then itself, so a second short drain, whose condition never holds, gives it time to
// be delivered. If nothing arrives, the caller gets a value-initialised T such as false, 0 or
// null, along with a failed expectation when the promise was still pending.
template <class T>
T Await(engine::Promise<T> promise) {
    EXPECT_TRUE(engine::testing::DrainUntil([&] { return !promise.IsPending(); }, std::chrono::seconds(10)));
    T value{};
    promise.Then([&value](const T& got) { value = got; });
    engine::testing::DrainUntil([] { return false; }, std::chrono::milliseconds(1));
    return value;
}

/// A shipped catalogue whose bundles and update live on a loopback server.
class RemoteCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.SetHttpHandler([this](const engine::testing::TestTlsServer::HttpCall& call)
                                  -> std::optional<engine::testing::TestTlsServer::HttpAnswer> {
            // The update calls itself "evil" while the shipped catalogue is "main", so a test can
            // see which of the two names is kept.
            if (call.target == "/catalog")
                return engine::testing::TestTlsServer::HttpAnswer{200, Catalog("v2", "evil")};
            // This has to come before the general "/bundles/" case, whose prefix also matches the
            // missing bundle and would answer 200.
            if (call.target.starts_with("/bundles/missing")) return engine::testing::TestTlsServer::HttpAnswer{404, ""};
            if (call.target.starts_with("/bundles/"))
                return engine::testing::TestTlsServer::HttpAnswer{200, "bytes of " + call.target};
            if (call.target == "/slow") {
                // The answer takes 0.8 seconds, four times the 0.2 second limit that the timeout
                // test allows.
                std::this_thread::sleep_for(std::chrono::milliseconds(800));
                return engine::testing::TestTlsServer::HttpAnswer{200, Catalog("v1")};
            }
            return std::nullopt;
        });
        RemoteCatalog::SetFolders(folder / "content", folder / "data");
        RemoteCatalog::SetTrust(server.CertificateFile());
    }
    void TearDown() override {
        RemoteCatalog::SetFolders({}, {});
        RemoteCatalog::SetTrust({});
    }

    // Builds the JSON of a catalogue with five locations: a shared bundle of 2048 bytes, a duck
    // bundle without a size, duck and bear models that both depend on the shared bundle, and a
    // bundle with a file address. An empty remote falls back to the server's "/catalog".
    std::string Catalog(const std::string& version, const std::string& name = "main",
                        const std::string& remote = "") const {
        const std::string b = server.Url("/bundles/");
        return R"({"name":")" + name + R"(","version":")" + version + R"(","remote":")" +
               (remote.empty() ? server.Url("/catalog") : remote) + R"(","locations":[)" +
               R"({"key":"shared","type":"bundle","id":")" + b + R"(shared.bundle","size":2048},)" +
               R"({"key":"duck","type":"bundle","id":")" + b + R"(duck.bundle"},)" +
               R"({"key":"duck","type":"model","id":"duck.model","dependencies":[")" + b + R"(shared.bundle"]},)" +
               R"({"key":"bear","type":"model","id":"bear.model","dependencies":[")" + b + R"(shared.bundle"]},)" +
               R"({"key":"local","type":"bundle","id":"file:///x/local.bundle"}]})";
    }
    // Writes into the content folder given to SetFolders, so a test must call it before
    // InitAddressable reads the catalogue.
    void Ship(const std::string& file, const std::string& text) {
        std::filesystem::create_directories(folder / "content");
        std::ofstream(folder / "content" / file) << text;
    }

    engine::testing::TempFolder folder;
    engine::testing::TestTlsServer server;
};

TEST_F(RemoteCatalogTest, ListsEachRemoteBundleOnceAndDownloadsThemWithProgress) {
    Ship("catalog_main.json", Catalog("v1"));
    ASSERT_TRUE(Await(RemoteCatalog::InitAddressable(5)));
    auto bundles = RemoteCatalog::GetRemoteBundleLocations(&RemoteCatalog::ResourceLocators());
    ASSERT_TRUE(bundles);
    ASSERT_EQ(bundles->size(), 2u) << "shared is reached from two keys and listed once; the file bundle is not remote";
    // The front entry is the shared bundle with its stated size. The duck bundle carries no size
    // in the catalogue and counts as 0.
    EXPECT_EQ(RemoteCatalog::ComputeLocationDataSize(*bundles->front()), 2048);
    EXPECT_EQ(RemoteCatalog::ComputeLocationDataSize(*bundles->back()), 0);
    EXPECT_EQ(RemoteCatalog::GetRemoteBundleLocations(nullptr), nullptr);

    // A copy is changed here, so the location held in the bundle list keeps its own id. The server
    // answers the new one with 404.
    auto missing = std::make_shared<CatalogLocation>(*bundles->front());
    missing->internalId = server.Url("/bundles/missing.bundle");
    // Four entries make each worth a quarter of the whole, and the first bundle appears twice to
    // show that repeats are counted separately. The missing bundle still moves the total from 0.5
    // to 0.75, although it is reported as not succeeded, which leaves 3 successes out of 4.
    std::vector<LocationPtr> four{bundles->at(0), bundles->at(1), missing, bundles->at(0)};
    std::vector<float> wholeAfter;
    std::vector<bool> finished;
    const int ok = Await(RemoteCatalog::DownloadRemoteBundles(
        &four, nullptr,
        [&](const LocationPtr&, float bundle, float whole) {
            if (bundle == 1.0f) wholeAfter.push_back(whole);
        },
        [&](const LocationPtr&, bool succeeded) { finished.push_back(succeeded); }));
    EXPECT_EQ(ok, 3);
    EXPECT_EQ(wholeAfter, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(finished, (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(std::filesystem::exists(RemoteCatalog::BundleCacheFolder() / "duck.bundle"));

    // An empty list and a null list are told apart: the first is a finished download of 0 bundles
    // with no start callback, the second answers -1.
    const std::vector<LocationPtr> none;
    int starts = 0;
    EXPECT_EQ(Await(RemoteCatalog::DownloadRemoteBundles(&none, [&](const LocationPtr&) { ++starts; }, {}, {})), 0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(Await(RemoteCatalog::DownloadRemoteBundles(nullptr, {}, {}, {})), -1);
}

TEST_F(RemoteCatalogTest, UpdatesKeepTheirFilesInsideTheCache) {
    Ship("catalog_main.json", Catalog("v1"));
    ASSERT_TRUE(Await(RemoteCatalog::InitAddressable(5)));
    auto names = Await(RemoteCatalog::CheckCatalogUpdate(5));
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, std::vector<std::string>{"main"});
    const auto updated = Await(RemoteCatalog::UpdateCatalogs(*names));
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0]->name, "main") << "the cached copy keeps the name of the catalogue it replaces";
    EXPECT_EQ(updated[0]->version, "v2");
    EXPECT_TRUE(std::filesystem::exists(RemoteCatalog::CatalogCacheFolder() / "catalog_main.json"));

    // None of these ids ends in a usable file name: two end in "..", plain or percent-encoded, one
    // ends in a slash, and one hides the climb behind backslashes. Each must give no cache path at
    // all, so that nothing is written outside the cache folder.
    CatalogLocation escape;
    escape.resourceType = RemoteCatalog::kBundleType;
    for (const char* id : {"https://h/..", "https://h/%2e%2e", "https://h/", "https://h/a\\..\\b"}) {
        escape.internalId = id;
        EXPECT_EQ(RemoteCatalog::BundleCacheFile(escape), std::nullopt) << id;
    }
    // The catalogue's name becomes part of its cache file name, as in catalog_main.json for
    // "main", so a name with path parts is already rejected while parsing.
    EXPECT_THROW(ResourceLocator::Parse(R"({"name":"../../x","locations":[]})"), std::exception);

    RemoteCatalog::DeleteRemoteCatalogCacheFile();
    EXPECT_FALSE(std::filesystem::exists(RemoteCatalog::CatalogCacheFolder() / "catalog_main.json"));
    std::filesystem::remove_all(folder / "data");
    EXPECT_NO_THROW(RemoteCatalog::DeleteRemoteCatalogCacheFile()) << "a missing cache folder counts as empty";
    EXPECT_NO_THROW(RemoteCatalog::ClearAllCacheFiles());
}

TEST_F(RemoteCatalogTest, ACheckThatTimesOutLogsOneLineAndAnswersNone) {
    Ship("catalog_main.json", Catalog("v1", "main", server.Url("/slow")));
    ASSERT_TRUE(Await(RemoteCatalog::InitAddressable(5)));
    std::vector<std::string> errors;
    const int id = engine::AddLogListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    // The null result is the same value Await starts from, so the logged error below is what shows
    // that the check really ended by its timeout.
    EXPECT_EQ(Await(RemoteCatalog::CheckCatalogUpdate(0.2f)), nullptr);
    // The listener writes into a local vector, so it is removed before that vector goes out of
    // scope.
    engine::RemoveLogListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("#AAS# CheckCatalogUpdate failed: CAN NOT Succeed within checkTimeOut: 0.2"))
        << errors[0];

    std::vector<LocationPtr> found;
    // The key "duck" belongs to a bundle and to a model, and both are found.
    EXPECT_TRUE(RemoteCatalog::GetResourceLocations("duck", "", found));
    EXPECT_EQ(found.size(), 2u);
    EXPECT_FALSE(RemoteCatalog::GetResourceLocations("", "", found));

    struct Named : Qv::RDCenter::AASystem::IKeyEvaluator {
        std::string RuntimeKey() const override { return "duck"; }
    } evaluator;
    EXPECT_TRUE(RemoteCatalog::GetResourceLocations(evaluator, "", found))
        << "an evaluator's run-time key is looked up";
    EXPECT_EQ(found.size(), 2u);
    const std::any plain = 42;
    EXPECT_EQ(std::any_cast<int>(RemoteCatalog::EvaluateKey(plain)), 42) << "any other key stays as it is";
    // The declared type matters: std::any matches the exact type it holds, so the key is stored as
    // a pointer to the interface and not as a pointer to Named.
    const std::shared_ptr<const Qv::RDCenter::AASystem::IKeyEvaluator> shared = std::make_shared<Named>();
    EXPECT_EQ(std::any_cast<std::string>(RemoteCatalog::EvaluateKey(shared)), "duck");
}

}  // namespace
}  // namespace content::testing
