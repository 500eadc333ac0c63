/*
 * Checks the file, path and device helpers, the linked CustList and the object pool. File tests
 * work in a temporary folder and expect failures to come back as false or nullopt with a logged
 * error, not as exceptions. List and pool tests follow a few objects through adding, removing and
 * reuse, and compare identities to see that links and copies stay right. Where an error line
 * matters, a listener collects it for as long as the test runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/game/CustList.h"
#include "framework/game/GameUtility.h"
#include "framework/game/PoolManager.h"
#include "support/TempFolder.h"

namespace Qv::RDCenter {
namespace {

// Keeps error lines only, so an exact count is not upset by other output. The listener points to
// this object, so the destructor must remove it.
struct Logs {
    Logs() {
        id = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) lines.emplace_back(text);
        });
    }
    ~Logs() { engine::RemoveLogListener(id); }
    std::vector<std::string> lines;
    int id;
};

TEST(GameUtilityTest, RenameAndCopyOntoThemselvesKeepTheFile) {
    engine::testing::TempFolder folder;
    const std::string file = (folder / "save.txt").string();
    ASSERT_TRUE(GameUtility::SafeWriteAllText(file, "precious"));
    // Clearing the destination before the move would delete the only copy here.
    EXPECT_TRUE(GameUtility::SafeRenameFile(file, file));
    // The "." step spells the same file differently, so comparing the two path strings would not
    // be enough to notice it.
    EXPECT_TRUE(GameUtility::SafeCopyFile(file, (folder / "." / "save.txt").string()));
    EXPECT_EQ(GameUtility::SafeReadAllText(file), "precious");

    EXPECT_TRUE(GameUtility::SafeRenameFile((folder / "none").string(), file)) << "a missing source changes nothing";
    EXPECT_EQ(GameUtility::SafeReadAllText(file), "precious");
    // An empty path is a failure, unlike a source that does not exist, which answers true.
    EXPECT_FALSE(GameUtility::SafeRenameFile("", file));

    // The folder "deep" does not exist yet, so the copy has to create it.
    const std::string moved = (folder / "deep" / "moved.txt").string();
    EXPECT_TRUE(GameUtility::SafeCopyFile(file, moved));
    ASSERT_TRUE(GameUtility::SafeWriteAllText(file, "newer"));
    // The destination already holds "precious"; the rename replaces it and leaves no source
    // behind.
    EXPECT_TRUE(GameUtility::SafeRenameFile(file, moved));
    EXPECT_EQ(GameUtility::SafeReadAllText(moved), "newer");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(GameUtilityTest, FileOperationsLogAndAnswerInsteadOfThrowing) {
    engine::testing::TempFolder folder;
    Logs logs;
    // A regular file stands where the next path needs a folder, which makes that write fail on
    // every system.
    ASSERT_TRUE(GameUtility::SafeWriteAllText((folder / "blocker").string(), "a file"));
    EXPECT_FALSE(GameUtility::SafeWriteAllText((folder / "blocker" / "inside.txt").string(), "x"));
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.lines[0].starts_with("SafeWriteAllText failed! path = ")) << logs.lines[0];
    EXPECT_EQ(GameUtility::SafeReadAllBytes((folder / "missing").string()), std::nullopt);
    EXPECT_FALSE(GameUtility::SafeWriteAllBytes("", {1}));

    ASSERT_TRUE(GameUtility::SafeWriteAllLines((folder / "d" / "lines.txt").string(), {"a", "b"}));
    EXPECT_EQ(GameUtility::SafeReadAllLines((folder / "d" / "lines.txt").string()),
              (std::vector<std::string>{"a", "b"}));
    // One file covers two rules: its extension matches ".png" regardless of case, and it is found
    // although it lies a folder deeper. The text file beside that folder is left out.
    ASSERT_TRUE(GameUtility::SafeWriteAllText((folder / "d" / "e" / "pic.PNG").string(), ""));
    const auto pictures =
        GameUtility::GetSpecifyFilesInFolder((folder / "d").string(), std::vector<std::string>{".png"}, false);
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->size(), 1u);
    EXPECT_TRUE(pictures->front().ends_with("pic.PNG"));
    EXPECT_EQ(GameUtility::GetAllDirsInFolder((folder / "d").string()).size(), 1u);
    // An empty folder name gives nullopt, which is different from an empty list of matches.
    EXPECT_EQ(GameUtility::GetSpecifyFilesInFolder("", std::nullopt, false), std::nullopt);
    EXPECT_TRUE(GameUtility::SafeClearDir((folder / "d").string()));
    EXPECT_TRUE(GameUtility::GetAllFilesInFolder((folder / "d").string()).empty());
}

TEST(GameUtilityTest, PathsAndDepthFirstSearch) {
    EXPECT_EQ(GameUtility::FormatToEnginePath("a\\b\\c"), "a/b/c");
    // Separators are made alike before the data folder is compared and replaced by "Assets". A
    // path outside that folder gives nullopt.
    EXPECT_EQ(GameUtility::FullPathToAssetPath("C:\\game\\Data\\x.png", "C:/game/Data"), "Assets/x.png");
    EXPECT_EQ(GameUtility::FullPathToAssetPath("/elsewhere/x.png", "/game/Data"), std::nullopt);
    // Only the last extension counts, and it is returned in lower case with its dot.
    EXPECT_EQ(GameUtility::GetFileExtension("A/B.Tar.GZ"), ".gz");
    // Both "Assets" folders are dropped here, the inner one as well as the leading one.
    EXPECT_EQ(GameUtility::RemoveAssets("Assets/UI/Assets/x", true), "UI/x");
    // The step back out of "UI" is resolved, so neither part stays in the result.
    EXPECT_EQ(GameUtility::GetFullPathProject("UI/../Json/a.json", "/game/Data"), "/game/Data/Json/a.json");
    EXPECT_EQ(GameUtility::GetFullPathProject("a.json", "Data"),
              (std::filesystem::current_path() / "Data/a.json").string())
        << "a relative data folder is taken from the working folder";

    engine::World world;
    auto root = engine::Node::Create("root");
    auto first = engine::Node::Create("first", root);
    // This "target" lies three levels down in the first branch, the other directly under the root
    // but later. Returning the deeper one shows that a branch is searched to its end before its
    // sibling.
    auto deep = engine::Node::Create("target", engine::Node::Create("inner", first));
    engine::Node::Create("target", root);
    EXPECT_EQ(GameUtility::FindChildRecursion(*root, "target"), deep.Get());
    EXPECT_EQ(GameUtility::FindChildRecursion(*root, "nobody"), nullptr);
    EXPECT_FALSE(GameUtility::CheckOnlyOpenPanelWindow({})) << "no window root";
}

TEST(GameUtilityTest, TheScreenStaysOnAndTheNetworkIsAsked) {
    EXPECT_EQ(engine::ScreenSleepTimeout(), engine::SleepTimeout::SystemSetting) << "the system's own at start";
    GameUtility::NeverSleep();
    EXPECT_EQ(engine::ScreenSleepTimeout(), engine::SleepTimeout::NeverSleep);
    // The timeout is shared by the whole process and the first check expects the system setting,
    // so it is put back for a later run.
    engine::SetScreenSleepTimeout(engine::SleepTimeout::SystemSetting);
    const auto reachability = GameUtility::GetInternet();
    EXPECT_TRUE(reachability == engine::NetworkReachability::NotReachable ||
                reachability == engine::NetworkReachability::ReachableViaLocalAreaNetwork)
        << "a desktop host has no carrier network";
}

class Marker : public engine::Behaviour {};

TEST(CustListTest, LinksStayRightThroughRemovals) {
    engine::World world;
    Logs logs;
    auto make = [](const char* name) {
        // The list holds behaviours and not nodes, so each name gets a node with an empty Marker
        // and a handle to that.
        return engine::Handle<engine::Behaviour>(&engine::Node::Create(name)->Add<Marker>());
    };
    auto a = make("a"), b = make("b"), c = make("c");
    CustList list;
    // Asking for index 1 of an empty list returns null and logs one error.
    EXPECT_EQ(list.Get1(), nullptr);
    EXPECT_EQ(logs.lines, std::vector<std::string>{"CustList 索引超出范围"});
    for (auto& item : {a, b, c}) list.Add(item);
    EXPECT_EQ(list.Get1(), b.Get());
    // Removing the middle item moves c from index 1 + 1 down to 1; removing the first one then
    // moves it to 0.
    list.Remove(b);
    EXPECT_EQ(list.Get1(), c.Get());
    EXPECT_EQ(list.count, 2);
    list.Remove(a);
    EXPECT_EQ(list.Get0(), c.Get());
    EXPECT_EQ(list.count, 1);
    // The list is now c, a, so removing a takes away the end. An end still pointing at the removed
    // link would lose the next item added.
    list.Add(a);
    list.Remove(a);
    EXPECT_EQ(list.endNode, list.rootNode.get()) << "removing the last node moves the end back";
    list.Clear(true);
    EXPECT_EQ(list.Get0(), nullptr);
}

TEST(PoolManagerTest, HandsTheSameCopyBackPerTemplate) {
    engine::World world;
    PoolManager pool;
    auto duck = engine::Node::Create("duck");
    auto bear = engine::Node::Create("bear");
    auto first = pool.RequestCacheScenit(duck);
    // A returned copy is switched off and parked under the cache panel, not destroyed, so it can
    // be handed out again.
    pool.ReturnCacheScenit(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), pool.CachePanel.Get());
    // The duck copy is idle at this moment, but a request for bear must not receive it. Finding
    // "bear" at position 0 means the name starts with it.
    EXPECT_EQ(pool.RequestCacheScenit(bear)->Name().rfind("bear", 0), 0u) << "templates never share copies";
    auto again = pool.RequestCacheScenit(duck);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->ActiveSelf());

    auto stranger = engine::Node::Create("stranger");
    // An object the pool did not create is still switched off on return, but it is not added to
    // the copies kept for a template.
    pool.ReturnCacheScenit(stranger);
    EXPECT_FALSE(stranger->ActiveSelf());
    EXPECT_NE(pool.RequestCacheScenit(duck), stranger) << "an object this pool never handed out stays outside it";
}

}  // namespace
}  // namespace Qv::RDCenter
