/*
 * Checks how JSON templates become nodes and how scenes built from them are loaded and unloaded.
 * The fixture writes a small set of files to a temporary folder, a TemplateLibrary reads them, and
 * Install makes that library the source of the world's scenes. Scene work is spread over frames,
 * so those tests step the world one frame at a time and note what the `loaded` and `unloaded`
 * signals report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Faults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// A component with a plain field and a handle, as data binds them.
class Pointer : public Behaviour {
public:
    int count = 0;
    Handle<Node> target;
    Handle<Pointer> peer;
    // Left out of the field list below, so data cannot set it and a clone does not take it over.
    // It therefore counts the creation hooks of this one instance.
    int creations = 0;
    void OnCreate() override { ++creations; }
    ENGINE_DERIVED_FIELDS(Behaviour, count, target, peer)
};
// Makes the type known by name, so that "type": "Pointer" in the JSON below finds it.
ENGINE_COMPONENT(Pointer)

class Templates : public testing::Test {
protected:
    void SetUp() override {
        ResetFaults();
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "templates" / "kit");
        std::filesystem::create_directories(folder_ / "scenes");
        Write("templates/kit/box.json", R"({"name": "box", "components": [{"type": "Pointer", "count": 1}],
            "children": [{"name": "lid", "components": [{"type": "Pointer", "target": "@", "peer": "@"}]}]})");
        // Includes the box and changes it in two ways: its own Pointer entry sets the count to 7
        // in place of 1, and the override reaches the included child `lid` by name to switch it
        // off.
        Write("templates/panel.json", R"({"name": "panel", "children": [
            {"name": "first", "template": "kit/box", "components": [{"type": "Pointer", "count": 7}],
             "override": {"lid": {"active": false}}}]})");
        Write("scenes/Demo.json", R"({"roots": [{"name": "root", "template": "panel"}]})");
        // The misspelt field is intended; a test below expects it to be refused by name.
        Write("templates/bad.json", R"({"name": "bad", "components": [{"type": "Pointer", "cuont": 1}]})");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }

    std::filesystem::path folder_;
    World world;
};

TEST_F(Templates, IncludesOverridesAndBindsHandlesByPath) {
    TemplateLibrary library(folder_);
    Handle<Node> panel = library.Instantiate("panel");
    Node* first = panel->FindChild("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Find<Pointer>()->count, 7);
    Node* lid = first->FindChild("lid");
    EXPECT_FALSE(lid->ActiveSelf());
    // The "@" written in kit/box leads to the node that includes the box, not to the panel around
    // it.
    EXPECT_EQ(lid->Find<Pointer>()->target.Get(), first);
    EXPECT_EQ(lid->Find<Pointer>()->peer.Get(), first->Find<Pointer>());
    EXPECT_EQ(lid->Find<Pointer>()->creations, 0) << "an inactive node runs no creation hook";

    Handle<Node> copy = Clone(*first);
    EXPECT_EQ(copy->Name(), "first(Clone)");
    Pointer* copiedLid = copy->FindChild("lid")->Find<Pointer>();
    EXPECT_EQ(copiedLid->target.Get(), copy.Get()) << "handles inside the tree point inside the copy";
    EXPECT_EQ(copy->Find<Pointer>()->count, 7);
    // Exactly 1, although the source had already counted its own creation: the copy starts from 0
    // and runs its hook once.
    EXPECT_EQ(copy->Find<Pointer>()->creations, 1);
}

TEST_F(Templates, SpriteNamesListWhatABuiltTreeDrawsOnceEach) {
    Write("templates/kit/icon.json", R"({"name": "icon", "components": [{"type": "Image", "sprite": "a/one"}],
        "children": [{"name": "glow", "components": [{"type": "Image", "sprite": "a/glow"}]}]})");
    Write("templates/hud.json", R"({"name": "hud", "components": [{"type": "Image", "sprite": "a/back"}],
        "children": [
            {"name": "left", "template": "kit/icon"},
            {"name": "right", "template": "kit/icon", "override": {"glow": {"active": false}}},
            {"name": "shut", "active": false, "children": [
                {"name": "deep", "components": [{"type": "Image", "sprite": "a/hidden"}]}]},
            {"name": "plain", "components": [{"type": "Image", "sprite": ""}]}]})");
    TemplateLibrary library(folder_);
    // `right` adds nothing, as a/one is already listed and its glow is switched off. The names
    // stand in the order the tree is walked, a node before its children.
    EXPECT_EQ(library.SpriteNames("hud"), (std::vector<std::string>{"a/back", "a/one", "a/glow"}))
        << "included templates count, an inactive node and what lies below it do not, nor does an empty name";
    EXPECT_THROW(library.SpriteNames("missing"), std::exception);
}

TEST_F(Templates, UnknownFieldNamesFileAndPlace) {
    TemplateLibrary library(folder_);
    try {
        library.Instantiate("bad");
        // Leaves the test at once if no exception comes; the catch below handles JsonError only,
        // so another type fails the test as well.
        FAIL() << "an unknown field must fail";
    } catch (const JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("templates/bad.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("cuont"), std::string::npos) << error.what();
    }
}

TEST_F(Templates, SingleLoadReportsUnloadThenLetsAFramePassThenWakes) {
    TemplateLibrary library(folder_);
    library.Install(world.Scenes());
    std::vector<std::string> seen;
    world.Scenes().unloaded.Add([&](const std::string& name) {
        // Notes which scene is active at the moment of the report, since that differs between a
        // single load and a plain unload.
        seen.push_back("unloaded " + name + " active " + world.Scenes().Active().Name());
    });
    world.Scenes().loaded.Add([&](const std::string& name, LoadMode) { seen.push_back("loaded " + name); });
    bool done = false;
    world.Scenes().Load("Demo", LoadMode::Single, [&](bool ok, const std::string&) { done = ok; });
    EXPECT_FALSE(done) << "a load never completes inside the call";
    world.RunFrame();
    // In a single load the old scene still counts as active while its unload is reported. By the
    // end of the same frame the new scene is built and active, but its nodes sleep.
    EXPECT_EQ(seen, (std::vector<std::string>{"unloaded Untitled active Untitled"}));
    Node* root = world.Scenes().Active().Find("root");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveInTree());
    world.RunFrame();
    EXPECT_FALSE(done) << "one whole frame passes before the scene wakes";
    // The third frame wakes the nodes, reports the load and calls the callback. Code that needs
    // creation hooks to have run must wait until then.
    world.RunFrame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(root->ActiveInTree());
    EXPECT_EQ(seen.back(), "loaded Demo");
    EXPECT_EQ(root->FindChild("first")->Find<Pointer>()->creations, 1);

    bool failed = false;
    world.Scenes().Load("Missing", LoadMode::Single, [&](bool ok, const std::string&) { failed = !ok; });
    // This callback runs inside Load, unlike that of a load that starts, so a caller must be ready
    // for both.
    EXPECT_TRUE(failed) << "a load that cannot start fails at once";

    // A cut-scene unloading itself hands the activity to the scene that stays before anyone hears of the unload, so
    // what listeners close "with the active scene" belongs to the scene going away only.
    ASSERT_EQ(world.Scenes().Active().Name(), "Demo");
    // Gives the world a second scene while Demo stays active; Unload then has one to hand the
    // activity to.
    world.Scenes().CreateEmpty("Level");
    seen.clear();
    bool unloadedOk = false;
    world.Scenes().Unload("Demo", [&](bool ok, const std::string&) { unloadedOk = ok; });
    world.RunFrame();
    EXPECT_TRUE(unloadedOk);
    EXPECT_EQ(seen, (std::vector<std::string>{"unloaded Demo active Level"}));
    EXPECT_EQ(world.Scenes().Active().Name(), "Level");
}

TEST_F(Templates, LoadsAskedForInOneFrameAreBuiltByPriorityThenInTheOrderAsked) {
    for (const char* name : {"Low", "HighFirst", "HighSecond"})
        Write(std::string("scenes/") + name + ".json", R"({"roots": [{"name": "root"}]})");
    TemplateLibrary library(folder_);
    library.Install(world.Scenes());
    std::vector<std::string> built;
    world.Scenes().loaded.Add([&](const std::string& name, LoadMode) { built.push_back(name); });
    // Asked for first but with the lowest priority, so it is built last. The two loads at 100 keep
    // the order in which they were asked for.
    world.Scenes().Load("Low", LoadMode::Additive, {}, 0);
    world.Scenes().Load("HighFirst", LoadMode::Additive, {}, 100);
    world.Scenes().Load("HighSecond", LoadMode::Additive, {}, 100);
    world.RunFrames(3);
    EXPECT_EQ(built, (std::vector<std::string>{"HighFirst", "HighSecond", "Low"}));
    // Three loaded scenes and the one the world began with, which additive loading leaves in
    // place; the new ones therefore start at index 1.
    ASSERT_EQ(world.Scenes().Count(), 4u);
    EXPECT_EQ(world.Scenes().At(1).Name(), "HighFirst") << "scenes stand in the order they were built";
    EXPECT_EQ(world.Scenes().At(3).Name(), "Low");
}

}  // namespace
}  // namespace engine
