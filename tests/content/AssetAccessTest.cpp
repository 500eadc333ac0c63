/*
 * Follows an asset from its short path to its loaded text. AssetLoaderUtil turns the path into an
 * address, and AAS draws a handle for it, finds the file in the content folder and reads it later,
 * while the main-thread queue is drained. Results come back through callbacks, through the record
 * behind the handle or through awaited values, and releasing the handle cuts these off. The tests
 * therefore start loads, check that nothing has arrived yet, drain until done and only then look
 * at the result. Handles, the path transform and the resource switch are static state, so a test
 * that changes a switch or a transform sets it back.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>

#include "ContentFixture.h"
#include "content/assets/AAS.h"
#include "content/assets/AssetLoaderUtil.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/core/MainThread.h"

using Qv::RDCenter::AASystem::AAS;
using Qv::RDCenter::AASystem::TextAsset;

namespace content::testing {
namespace {

// The address "Assets/ABAsset/hello.txt" stands for hello.txt in the content folder, and a "Json/"
// path is read from "tables/", so "Json/Castle.json" finds the first file written here.
class AssetAccess : public ContentFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first, as Write belongs to it and puts files where the fixture has
        // prepared the content.
        ContentFixture::SetUp();
        Write("tables/Castle.json", "[]");
        Write("hello.txt", "hello");
    }
};

TEST(AssetAddresses, ShortPathsBecomeLocalOrRemoteAddresses) {
    struct Case {
        const char* path;
        bool remote;
        const char* address;
    };
    // A path that names no asset folder gets "ABAsset/" in front; one that already names it does
    // not get a second. For a remote load "ABAsset" then becomes "ABAssetRemote", and "Assets/"
    // leads the result.
    const Case cases[] = {
        {"Json/Castle.json", true, "Assets/ABAssetRemote/Json/Castle.json"},
        {"GameInfoDef.asset", false, "Assets/ABAsset/GameInfoDef.asset"},
        {"ABAsset/UI/a.png", false, "Assets/ABAsset/UI/a.png"},
        {"ABAsset/UI/a.png", true, "Assets/ABAssetRemote/UI/a.png"},
        // Every occurrence is replaced, also one that already names the remote folder.
        {"ABAssetRemote/x", true, "Assets/ABAssetRemoteRemote/x"},
        {"ABAssetRemote/x", false, "Assets/ABAssetRemote/x"},
        {"ABAsset/ABAssetX/y", true, "Assets/ABAssetRemote/ABAssetRemoteX/y"},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetLoaderUtil::ParsePath(c.path, c.remote), c.address) << c.path;
    EXPECT_EQ(AssetLoaderUtil::SceneAddress("CastleIn"), "Assets/Scenes/CastleIn.json");
}

TEST_F(AssetAccess, HandlesCountFromOneAndEachLoadHasItsOwn) {
    const int first = AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/hello.txt");
    const int second = AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/hello.txt");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(AAS::LoadAssetAsync<TextAsset>(""), AAS::InvalidHandle) << "an empty address starts nothing";
    EXPECT_EQ(AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/../etc/passwd"), AAS::InvalidHandle)
        << "an address that leads out of the content folder starts nothing";
    // The two good loads drew 1 and 2, and the two refused ones used up 3 and 4.
    EXPECT_EQ(AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/hello.txt"), 5) << "refused calls still draw a number";

    ASSERT_TRUE(DrainUntilDone([&] { return AAS::GetLoaderData<TextAsset>(second)->IsLoadDone(); }));
    // The call sets its argument to 0, so it gets a copy; first keeps its number for the second
    // release below.
    int released = first;
    EXPECT_TRUE(AAS::ReleaseHandleAndClear(released));
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(AAS::ReleaseHandle(first)) << "a handle is released once";
    // Both handles were opened on the same address, so this shows that releasing one does not take
    // the asset from the other.
    EXPECT_EQ(AAS::GetLoaderData<TextAsset>(second)->result()->text, "hello") << "the other load keeps its asset";
}

TEST_F(AssetAccess, CallbacksComeOnALaterFrameAndLateOnesOnTheTick) {
    std::vector<std::string> calls;
    const int handle = AAS::LoadAssetAsync<TextAsset>(
        "Assets/ABAsset/hello.txt", [&](int, std::shared_ptr<const TextAsset> text) { calls.push_back(text->text); });
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    ASSERT_TRUE(DrainUntilDone([&] { return !calls.empty(); }));

    // A callback attached after completion waits for the asset system's tick.
    AAS::GetLoaderData<TextAsset>(handle)->SetCallback([&](int, auto) { calls.push_back("late"); });
    // Draining the queue is not enough for a callback attached late; only OnUpdate delivers it.
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls.size(), 1u);
    AAS::OnUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"hello", "late"}));

    // A handle released between attaching and the tick gets no late callback.
    AAS::GetLoaderData<TextAsset>(handle)->SetCallback([&](int, auto) { calls.push_back("gone"); });
    AAS::ReleaseHandle(handle);
    AAS::OnUpdate();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AssetAccess, TheFrontEndReportsFailureAsFailure) {
    // The flags start as true, the opposite of a failure report, so a false seen later must have
    // been written by the callback. The call count shows a report that is missing or doubled.
    struct Outcome {
        int calls = 0;
        bool succ = true;
        bool asset = true;
        std::string path;
    };
    // Builds a callback that writes into the given outcome by reference, so the outcome has to
    // live until its load has reported.
    const auto record = [](Outcome& outcome) {
        return [&outcome](std::shared_ptr<const TextAsset> asset, bool succ, const std::string& path) {
            ++outcome.calls;
            outcome.succ = succ;
            outcome.asset = asset != nullptr;
            outcome.path = path;
        };
    };
    Outcome loaded, missing, refused;
    AssetLoaderUtil::LoadAssetAsync<TextAsset>("Json/Castle.json", record(loaded), true);
    AssetLoaderUtil::LoadAssetAsync<TextAsset>("Json/Absent.json", record(missing), true);
    AssetLoaderUtil::LoadAssetAsync<TextAsset>("../outside.json", record(refused), false);
    // Neither started load may report inside its own call. The refused one does, as there is no
    // load left to wait for.
    EXPECT_EQ(loaded.calls + missing.calls, 0);
    EXPECT_EQ(refused.calls, 1) << "a load that cannot start is reported at once";
    EXPECT_FALSE(refused.succ);
    ASSERT_TRUE(DrainUntilDone([&] { return loaded.calls == 1 && missing.calls == 1; }));
    EXPECT_TRUE(loaded.succ && loaded.asset);
    EXPECT_EQ(loaded.path, "Json/Castle.json") << "asset callbacks get the caller's short path";
    EXPECT_FALSE(missing.succ) << "a failed load is no success";
    EXPECT_FALSE(missing.asset);
    // This form waits for the load itself and returns the asset, or null for a missing file, with
    // no draining by the test.
    EXPECT_EQ(AssetLoaderUtil::LoadAsset<TextAsset>("hello.txt")->text, "hello");
    EXPECT_EQ(AssetLoaderUtil::LoadAsset<TextAsset>("absent.txt"), nullptr);
}

TEST(AssetAddresses, ResourcePathsLoseTheirExtensionAndLocationsKeepTheirId) {
    // Only the extension of the last path part is cut, so the dot in the folder "a.b" stays. A
    // path without an extension just gets its prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"UI/Greeting.txt", "ABAsset/UI/Greeting"},
        {"ABAsset/UI/Greeting.txt", "ABAsset/UI/Greeting"},
        {"Game/Prefab/Bear", "ABAsset/Game/Prefab/Bear"},
        {"a.b/c.json", "ABAsset/a.b/c"},
    };
    for (const auto& [path, resource] : cases) EXPECT_EQ(AssetLoaderUtil::ParseResourcePath(path), resource) << path;
    // The location's internal id is what comes back, and the address does not matter.
    EXPECT_EQ(AssetLoaderUtil::InternalIdTransformFunc({"Assets/ABAsset/a.txt", "bundles/a.bundle"}),
              "bundles/a.bundle");
}

TEST_F(AssetAccess, LoadsHandBackTheCallersValueFromEitherSource) {
    // The same short path finds a different text in each source, so the text heard tells which
    // source served the load.
    Write("greeting.txt", "from the asset system");
    Write("ABAsset/greeting.txt", "from the resources");
    std::vector<std::string> heard;
    // Starts one load that succeeds from the asset system and one that fails, with an untyped and
    // a typed value to hand back. The same pair is used for both sources. The callbacks write to
    // heard by reference, so both must have reported before the test ends.
    const auto load = [&] {
        AssetLoaderUtil::LoadAssetAsync<TextAsset>(
            "greeting.txt", std::any(7),
            [&](std::shared_ptr<const TextAsset> asset, bool succ, const std::string&, std::any par) {
                // any_cast throws if the value handed back is no longer an int, so the type is
                // checked along with the number.
                heard.push_back((asset ? asset->text : "none") + (succ ? " ok " : " failed ") +
                                std::to_string(std::any_cast<int>(par)));
            });
        AssetLoaderUtil::LoadAssetAsync<TextAsset, std::string>(
            "absent.txt", "typed",
            [&](std::shared_ptr<const TextAsset> asset, bool succ, const std::string& path, std::string par) {
                heard.push_back(path + (asset || succ ? " loaded " : " missing ") + par);
            });
    };
    load();
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    ASSERT_TRUE(DrainUntilDone([&] { return heard.size() == 2; }));
    // The reports come in the order in which the loads were started.
    EXPECT_EQ(heard, (std::vector<std::string>{"from the asset system ok 7", "absent.txt missing typed"}));

    // From here until the switch is set back, loads go to the built-in resources, which are asked
    // by a path without extension.
    AssetLoaderUtil::UseResourceLoad = true;
    heard.clear();
    // Text from the resources has to be requested as std::string; the TextAsset request for the
    // same file fails, as heard[1] shows.
    AssetLoaderUtil::LoadAssetAsync<std::string>(
        "greeting.txt", std::any(8),
        [&](std::shared_ptr<const std::string> text, bool succ, const std::string& path, std::any par) {
            heard.push_back((text ? *text : "none") + (succ ? " ok " : " failed ") + path + " " +
                            std::to_string(std::any_cast<int>(par)));
        });
    load();
    ASSERT_TRUE(DrainUntilDone([&] { return heard.size() == 3; }));
    // Made while the switch is still on, so the waiting form is tested against the resources as
    // well.
    const auto plain = AssetLoaderUtil::LoadAsset<std::string>("greeting.txt");
    AssetLoaderUtil::UseResourceLoad = false;
    EXPECT_EQ(heard[0], "from the resources ok ABAsset/greeting 8") << "the resource path is handed back";
    EXPECT_EQ(heard[1], "none failed 7") << "no built-in resource is a text asset";
    EXPECT_EQ(heard[2], "ABAsset/absent missing typed");
    EXPECT_EQ(ErrorsWith("Async Load asset failed : ABAsset/absent"), 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(*plain, "from the resources");
}

TEST_F(AssetAccess, ALoadThatWasWaitedForOrGivenBackReadsNothingLater) {
    // Clears the counter, so the check at the end speaks only of this test.
    engine::ResetFaults();
    Write("gone.txt", "soon gone");
    ASSERT_NE(AssetLoaderUtil::LoadAsset<TextAsset>("gone.txt"), nullptr);
    // Given back at once, before the queue is drained and the file could have been read.
    AAS::ReleaseHandle(AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/gone.txt"));
    // With the file gone, a read still queued by either load would fail during the drain and be
    // counted as a fault.
    std::filesystem::remove(engine::ContentPath("gone.txt"));
    engine::DrainMainThreadQueue();
    EXPECT_EQ(engine::FaultCount(), 0) << "no read is left over to fail in a later frame";
}

TEST_F(AssetAccess, AnAwaitedLoadSettlesWithItsResultOrWithNothing) {
    // Three loads for three endings: one succeeds, one finds no file, one is released while it is
    // awaited. Two more waits below name an unknown handle and the wrong asset type.
    const int loaded = AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/hello.txt");
    const int missing = AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/absent.txt");
    const int released = AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/hello.txt");
    const auto forLoaded = AAS::WaitLoadedResultAsync<TextAsset>(loaded);
    const auto forMissing = AAS::WaitLoadedResultAsync<TextAsset>(missing);
    const auto forReleased = AAS::WaitLoadedResultAsync<TextAsset>(released);
    const auto forNothing = AAS::WaitLoadedResultAsync<TextAsset>(999);
    // The handle is live but belongs to a TextAsset load, so asking for an int settles at once
    // with nothing.
    const auto forOtherType = AAS::WaitLoadedResultAsync<int>(loaded);
    EXPECT_TRUE(forNothing.IsResolved() && !forNothing.Value()) << "a handle that is not live settles at once";
    EXPECT_TRUE(forOtherType.IsResolved() && !forOtherType.Value());
    EXPECT_TRUE(forLoaded.IsPending());
    // Released after the wait was set up, so the awaited value must settle without the record it
    // was waiting on.
    AAS::ReleaseHandle(released);
    ASSERT_TRUE(DrainUntilDone([&] { return !forLoaded.IsPending() && !forMissing.IsPending(); }));
    ASSERT_TRUE(DrainUntilDone([&] { return !forReleased.IsPending(); })) << "a released load still settles";
    ASSERT_TRUE(forLoaded.IsResolved() && forLoaded.Value());
    EXPECT_EQ(forLoaded.Value()->text, "hello");
    // A missing file resolves with an empty value and does not reject, so a caller has to test the
    // value.
    EXPECT_TRUE(forMissing.IsResolved() && !forMissing.Value());
    EXPECT_TRUE(forReleased.IsResolved() && !forReleased.Value()) << "its record may serve another load by now";

    // The asset is already there, yet the wait still settles only while the queue is drained, so
    // callers see the same order in both cases.
    const auto afterDone = AAS::WaitLoadedResultAsync<TextAsset>(loaded);
    EXPECT_TRUE(afterDone.IsPending()) << "never inside the call";
    ASSERT_TRUE(DrainUntilDone([&] { return !afterDone.IsPending(); }));
    EXPECT_EQ(afterDone.Value()->text, "hello");
}

TEST(LoaderRecords, ARecordHearsOnlyItsOwnOperationAndACacheStartsAfresh) {
    using Qv::RDCenter::AASystem::LoaderData;
    using Qv::RDCenter::AASystem::LoaderDataCache;
    using Qv::RDCenter::AASystem::PackageOperation;
    LoaderDataCache<LoaderData<TextAsset>> cache(typeid(TextAsset));
    LoaderData<TextAsset>* record = cache.NewLoaderData(1, "Assets/ABAsset/a.txt", false);
    ASSERT_NE(record, nullptr);
    // The readers are empty, so the test itself completes these operations through Finish.
    auto earlier = std::make_shared<PackageOperation>(typeid(TextAsset), PackageOperation::Reader{});
    auto bound = std::make_shared<PackageOperation>(typeid(TextAsset), PackageOperation::Reader{});
    record->SetRequest(earlier);
    // Binding a second operation replaces the first, which from then on has no say in this record.
    record->SetRequest(bound);
    // Calls the completion handler directly, as if the replaced operation had finished; the Finish
    // that follows takes the regular way to the same end.
    record->on_handle_completed(*earlier);
    EXPECT_FALSE(record->hasOnCompleted()) << "an operation the record no longer holds is ignored";
    earlier->Finish(std::make_shared<const TextAsset>(TextAsset{"old"}));
    EXPECT_FALSE(record->hasOnCompleted());
    bound->Finish(std::make_shared<const TextAsset>(TextAsset{"new"}));
    ASSERT_TRUE(record->hasOnCompleted());
    EXPECT_EQ(record->result()->text, "new");

    // The record is emptied and then returned under its handle. After that record must not be
    // used, since the cache may hand it out again or drop it.
    record->ReleaseData();
    cache.ReturnDataToCache(1);
    EXPECT_EQ(cache.GetCacheSize(), 1);
    // Setting the cache up again throws away the one idle record, so the size falls from 1 to 0.
    cache.InitLoaderDataCache(4);
    EXPECT_EQ(cache.GetCacheSize(), 0) << "idle records go with the old cache";
    LoaderData<TextAsset>* fresh = cache.NewLoaderData(2, "Assets/ABAsset/b.txt", false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->handleID(), 2);
    // The new record carries no completed state over from handle 1.
    EXPECT_FALSE(fresh->hasOnCompleted());
}

TEST_F(AssetAccess, ReleaseIsAnnouncedAndPathsCanBeTransformed) {
    Write("other.txt", "other");
    std::vector<std::pair<int, bool>> announced;  // The handle, and whether it was still live when announced.
    // Looks the handle up from inside the announcement; the lookup already gives null, so a
    // listener cannot reach the load's data any more.
    const engine::ListenerId listener = AAS::eHandleWillRelease().Add(
        [&](int handle) { announced.emplace_back(handle, AAS::GetLoaderDataBase(handle) != nullptr); });
    const int first = AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/hello.txt");
    EXPECT_TRUE(AAS::ReleaseHandle(first));
    // The second release fails and announces nothing, which is why the list below has a single
    // entry.
    EXPECT_FALSE(AAS::ReleaseHandle(first));
    EXPECT_EQ(announced, (std::vector<std::pair<int, bool>>{{first, false}})) << "once, after leaving the table";
    // The event is static and the listener refers to a local vector, so it has to be removed
    // before the test ends.
    AAS::eHandleWillRelease().Remove(listener);

    std::vector<std::string> seen;
    // The function gets the address together with the file it maps to and returns the file to
    // read. It swaps hello.txt for other.txt and leaves other files alone.
    AAS::SetPathTransformFunc([&](const Qv::RDCenter::AASystem::ResourceLocation& location) {
        seen.push_back(location.address + " > " + location.internalId);
        return location.internalId == "hello.txt" ? std::string("other.txt") : location.internalId;
    });
    const int swapped = AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/hello.txt");
    const int tables = AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/Json/Castle.json");
    // Checked without draining: the transform runs inside the load call, once for each load.
    EXPECT_EQ(seen, (std::vector<std::string>{"Assets/ABAsset/hello.txt > hello.txt",
                                              "Assets/ABAsset/Json/Castle.json > tables/Castle.json"}));
    AAS::SetPathTransformFunc([](const auto&) { return std::string("../outside.txt"); });
    EXPECT_EQ(AAS::LoadAssetAsync<TextAsset>("Assets/ABAsset/hello.txt"), AAS::InvalidHandle)
        << "a transform cannot lead out of the content folder";
    // Clears the static function for later tests. The two loads started under the first transform
    // keep the files they were given, as the results below show.
    AAS::SetPathTransformFunc(nullptr);
    EXPECT_FALSE(AAS::PathTransformFunc());

    ASSERT_TRUE(DrainUntilDone([&] { return AAS::GetLoaderData<TextAsset>(tables)->IsLoadDone(); }));
    ASSERT_TRUE(DrainUntilDone([&] { return AAS::GetLoaderData<TextAsset>(swapped)->IsLoadDone(); }));
    EXPECT_EQ(AAS::GetLoaderData<TextAsset>(swapped)->result()->text, "other");
    EXPECT_EQ(AAS::GetLoaderData<TextAsset>(tables)->result()->text, "[]");
}

}  // namespace
}  // namespace content::testing
