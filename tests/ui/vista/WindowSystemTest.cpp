/*
 * Drives the window system from outside: opening, stacking, closing, pooling and adopting windows
 * under a root built from baked content. The fixture writes small panel templates to a temporary
 * folder and gives the root a loader for them; tests open windows by key, run frames so that views
 * can attach, and inspect windows, views and what a tap would hit. Opening returns a window at
 * once while its view follows on a later update, and a closed window is recycled on the update
 * after its close. Probe components record hooks and let a test decide when a clip ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "support/BakedContentFolder.h"
#include "ui/vista/DefaultUIViewConfigTable.h"
#include "ui/vista/IAnimatePlayer.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIResolutionAdapter.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/UIWindowContainer.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Qv::RDCenter::Vista {
namespace {

/// A view that records its hooks and what its opener handed it.
class ProbeView : public UIViewBase {
public:
    int opens = 0;
    int closes = 0;
    // Stays at -1 if the open hook finds no data under "in", so a stored 0 could be told apart.
    int seenNumber = -1;
    // Makes the close hook ask for another close of the same window, to check that a close inside
    // a close is ignored.
    bool closeFromHook = false;
    ENGINE_DERIVED_FIELDS(UIViewBase, closeFromHook)

    void OnViewOpen() override {
        ++opens;
        // Asked without creating, so the result can be null when the opener left nothing.
        if (UIWindowUserData* data = uiWindow()->GetUserData("in", false)) seenNumber = data->userNumber;
    }
    void OnViewClose() override {
        ++closes;
        if (closeFromHook) CloseParentWindow();
    }
};
ENGINE_COMPONENT(ProbeView)

/// A player whose clips end when the test says so.
class ManualPlayer : public engine::Behaviour, public IAnimatePlayer {
public:
    ENGINE_FIELDS()
    std::vector<std::string> names{"open", "close"};
    std::vector<std::string> playing;

    engine::Signal<IAnimatePlayer&, const std::string&>& onPlayComplete() override { return complete_; }
    engine::Object* mandator() const override { return mandator_.Get(); }
    void setMandator(const engine::Object* mandator) override { mandator_ = mandator; }
    bool isPlaying() const override { return !playing.empty(); }
    bool IsPlaying(const std::string& key) const override {
        return std::find(playing.begin(), playing.end(), key) != playing.end();
    }
    bool CanPlay(const std::string& key) const override {
        return std::find(names.begin(), names.end(), key) != names.end();
    }
    // Takes any key without checking names, and the clip does not end by itself: it stays in
    // playing until Finish removes it.
    bool Play(const std::string& key) override {
        playing.push_back(key);
        return true;
    }
    std::optional<std::string> GetAnimateNameAt(int index) override {
        if (index < 0 || index >= static_cast<int>(names.size())) return std::nullopt;
        return names[static_cast<std::size_t>(index)];
    }
    std::vector<std::string> GetAllAnimateNames() const override { return names; }
    // The key leaves the list before the signal is raised, so a listener that asks IsPlaying
    // already gets false. All copies of the key go at once.
    void Finish(const std::string& key) {
        std::erase(playing, key);
        complete_.Raise(*this, key);
    }

private:
    engine::Signal<IAnimatePlayer&, const std::string&> complete_;
    engine::Handle<engine::Object> mandator_;
};
ENGINE_COMPONENT(ManualPlayer)

constexpr const char* kPanel = R"({"name": "%s", "components": [
    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "UiCanvas"}, {"type": "UiGroup"}, {"type": "Image"}, {"type": "ProbeView"%s}]%s})";

class WindowSystem : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("vista-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "templates/ui/panels");
        std::filesystem::create_directories(folder_ / "scenes");
        WritePanel("Card", "", "");
        WritePanel("SimpleTip", R"(, "keepAliveOnSceneChanged": true, "m_AnimateCloseUI": false)", "");
        WritePanel("Fading", R"(, "m_AnimatePlayer": "@")", "");
        // Fading has a ManualPlayer beside its view, so its windows open and close with clips that
        // end only when a test calls Finish. Card and SimpleTip have no player.
        std::ofstream(folder_ / "templates/ui/panels/Fading.json") << R"({"name": "Fading", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UiCanvas"}, {"type": "Image"}, {"type": "ManualPlayer"}, {"type": "ProbeView"}]})";
        std::ofstream(folder_ / "scenes/Level.json") << R"({"roots": []})";
        panels_ = std::make_unique<engine::TemplateLibrary>(folder_);
        content_ = std::make_unique<engine::TemplateLibrary>(engine::testing::BakedContentFolder());
        panels_->Install(world.Scenes());
        ui.SetScreenSize({750, 1334});
        loader_ = std::make_unique<TemplateViewAssetLoader>(*panels_);
        // The root registers itself as it is made, so Instance can be read right after. The loader
        // has to be set before a test opens anything.
        content_->Instantiate("ui/UIRoot");
        root = UIRoot::Instance();
        root->setLoadAssetAsyncAgent(loader_.get());
        // Only errors are kept, for the tests that expect one or none. The listener holds this
        // fixture, so TearDown has to remove it.
        logId_ = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::RemoveLogListener(logId_);
        std::filesystem::remove_all(folder_);
    }
    // Fills the three slots of kPanel: the node's name, extra fields inside the ProbeView object,
    // and text after the component list. The buffer cuts off anything past 1023 characters, which
    // would leave broken JSON.
    void WritePanel(const std::string& name, const std::string& viewFields, const std::string& extra) {
        char text[1024];
        std::snprintf(text, sizeof text, kPanel, name.c_str(), viewFields.c_str(), extra.c_str());
        std::ofstream(folder_ / ("templates/ui/panels/" + name + ".json")) << text;
    }
    // Null while the window has no view yet, since a dynamic_cast of null gives null.
    static ProbeView* View(UIWindow* window) { return dynamic_cast<ProbeView*>(window->viewBehaviour()); }
    /// The view a tap in the middle of the screen reaches.
    ProbeView* Tapped() {
        // Hit testing needs laid-out boxes, so layout runs first. The point is the centre of the
        // 750 x 1334 screen, which a full-screen panel covers; the search then climbs from the
        // node that was hit to the view that owns it.
        ui.RunLayout();
        engine::Node* hit = ui.HitAt({375, 667});
        return hit ? hit->FindInParents<ProbeView>() : nullptr;
    }

    std::filesystem::path folder_;
    engine::World world;
    engine::UiSystem ui{world};
    std::unique_ptr<engine::TemplateLibrary> panels_;
    std::unique_ptr<engine::TemplateLibrary> content_;
    std::unique_ptr<TemplateViewAssetLoader> loader_;
    UIRoot* root = nullptr;
    std::vector<std::string> errors;
    int logId_ = 0;
};

TEST_F(WindowSystem, ViewsAttachOnTheNextUpdateStackAndTakeTheTap) {
    ASSERT_NE(root, nullptr);
    UIWindow* first = QvVista::OpenPanelUIWindow("Card");
    UIWindow* second = QvVista::OpenPanelUIWindow("Card");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->viewObject(), nullptr) << "the view waits for the root's update";
    second->GetUserData("in", true)->userNumber = 7;
    EXPECT_EQ(QvVista::GetOrOpenPanelUIWindow("Card"), second) << "get-or-open reuses the newest";
    // The first load answers within the frame; the window that asked attaches on the next.
    world.RunFrames(2);

    ASSERT_NE(View(second), nullptr);
    EXPECT_EQ(View(second)->seenNumber, 7) << "data written after opening reaches the open hook";
    EXPECT_EQ(View(second)->opens, 1);
    // A new window claims two sort orders, so the next one starts two higher, and it sits ten
    // units lower in z.
    EXPECT_EQ(first->sortOrderBase() + 2, second->sortOrderBase());
    EXPECT_EQ(second->viewCanvas()->sortingOrder, second->sortOrderBase());
    EXPECT_FLOAT_EQ(second->GetNode().LocalPosition().z, first->GetNode().LocalPosition().z - 10);
    // 0 is the oldest window of the key and -1 the newest; with two windows, -3 counts back past
    // the first and finds none.
    EXPECT_EQ(QvVista::GetPanelUIWindow("Card", 0), first);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Card", -1), second);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Card", -3), nullptr);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Card", -1, ""), nullptr) << "an empty layer finds nothing";
    EXPECT_EQ(Tapped(), View(second));

    // Bringing the older one back puts it on top, in order and under the finger, without a second open hook.
    first->setWindowIndex(-1);
    EXPECT_GT(first->sortOrderBase(), second->sortOrderBase());
    EXPECT_EQ(Tapped(), View(first));
    EXPECT_EQ(View(first)->opens, 1);
    EXPECT_EQ(first->windowIndex(), 1);
}

TEST_F(WindowSystem, ClosedWindowsRecycleAndTheirViewsComeBackFromThePool) {
    UIWindow* window = QvVista::OpenPanelUIWindow("Card");
    world.RunFrames(2);
    ProbeView* view = View(window);
    // Kept for comparing: the id survives the close and is reset to 0 when the next update
    // recycles the window.
    const int id = window->internalID;
    view->closeFromHook = true;
    QvVista::ClosePanelUIWindow("Card");
    EXPECT_EQ(view->closes, 1) << "a close from the close hook does nothing more";
    root->CloseUIWindow(window);
    root->DoCloseUIWindow(window, true);
    EXPECT_EQ(view->closes, 1) << "closing a closed window does nothing";
    EXPECT_EQ(QvVista::GetPanelUIWindow("Card"), nullptr);
    EXPECT_EQ(window->internalID, id) << "recycled on the next update, not during the close";
    world.RunFrame(false);
    EXPECT_EQ(window->internalID, 0);

    view->closeFromHook = false;
    UIWindow* again = QvVista::OpenPanelUIWindow("Card");
    // One frame is enough this time: the view is already in the pool and nothing has to be loaded.
    world.RunFrame(false);
    EXPECT_EQ(View(again), view) << "the pooled view is reused";
    EXPECT_EQ(view->opens, 2) << "and its open hook runs again";

    UIWindow* quick = QvVista::OpenPanelUIWindow("Card");
    QvVista::ClosePanelUIWindow("Card");
    world.RunFrame(false);
    EXPECT_EQ(quick->viewObject(), nullptr) << "closed in its opening frame, it never gets a view";
}

TEST_F(WindowSystem, APoolMadeFromAnInstanceIsFoundByNameAndMappedAtTheKeysNextLookUp) {
    engine::Handle<engine::Node> placed = engine::Node::Create("Placed");
    EXPECT_EQ(root->GetEngineObjectPool("Placed"), nullptr);
    // The pool is first known by its name alone. GetViewObjPool later ties the key to it, and
    // removing it by key also takes the name away.
    EngineObjectPool* pool = root->NewScenitPoolFromInstance("Placed", placed.Get());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(root->GetEngineObjectPool("Placed"), pool) << "found by name before any key maps it";
    EXPECT_EQ(root->NewScenitPoolFromInstance("Placed", placed.Get()), nullptr) << "one pool per name";
    EXPECT_EQ(root->GetViewObjPool("Placed", false), pool) << "the look-up maps the named pool";
    EXPECT_TRUE(root->RemoveViewObjPool("Placed"));
    EXPECT_EQ(root->GetEngineObjectPool("Placed"), nullptr);
}

TEST_F(WindowSystem, CloseAnimationStopsInputAtOnceAndClosesOnCompletionOrTimeout) {
    UIWindow* below = QvVista::OpenPanelUIWindow("Card");
    UIWindow* fading = QvVista::OpenPanelUIWindow("Fading");
    world.RunFrames(2);
    auto* player = fading->viewObject()->Find<ManualPlayer>();
    EXPECT_EQ(player->playing, std::vector<std::string>{"open"});
    QvVista::ClosePanelUIWindow("Fading");
    // The open clip was never finished, so playing holds both and the newest is at the back.
    EXPECT_EQ(player->playing.back(), "close");
    EXPECT_EQ(Tapped(), View(below)) << "a closing window takes no taps";
    world.RunFrames(5);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Fading"), fading) << "open until its animation ends";
    player->Finish("close");
    world.RunFrame(false);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Fading"), nullptr);

    // Without completion it closes after three seconds of real time, also when the game is frozen.
    UIWindow* stuck = QvVista::OpenPanelUIWindow("Fading");
    world.RunFrame(false);
    world.GetClock().SetTimeScale(0);
    QvVista::ClosePanelUIWindow("Fading");
    // Just short of the three-second limit. The time scale is 0, so the limit must run on real
    // time to be reached at all.
    world.RunSeconds(2.9);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Fading"), stuck);
    // Get-or-open on a closing window keeps it: the close is dropped and taps work again.
    EXPECT_EQ(QvVista::GetOrOpenPanelUIWindow("Fading"), stuck);
    // 2.9 + 1 is past the old limit, so a close that was still pending would have gone through by
    // now.
    world.RunSeconds(1);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Fading"), stuck);
    EXPECT_EQ(Tapped(), View(stuck));
    QvVista::ClosePanelUIWindow("Fading");
    world.RunSeconds(3.1);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Fading"), nullptr);
}

TEST_F(WindowSystem, UpperLayersDrawAboveAndOutliveTheScene) {
    // Opened first but placed in a later layer, so it must end up above the card that follows.
    UIWindow* tip = QvVista::OpenPanelUIWindow("SimpleTip");
    UIWindow* card = QvVista::OpenPanelUIWindow("Card");
    world.RunFrames(2);
    EXPECT_EQ(tip->GetUILayer()->GetFixName(), "Tip");
    EXPECT_EQ(card->GetUILayer()->GetFixName(), "Normal");
    EXPECT_GT(tip->sortOrderBase(), card->sortOrderBase()) << "the later layer is re-based above";
    EXPECT_EQ(Tapped(), View(tip));
    // The star matches any key in the layer. An unknown layer gives no list at all, rather than an
    // empty one.
    ASSERT_TRUE(QvVista::GetPanelUIWindowList("*", "Normal").has_value());
    EXPECT_EQ(QvVista::GetPanelUIWindowList("*", "Normal")->size(), 1u);
    EXPECT_FALSE(QvVista::GetPanelUIWindowList("*", "Nowhere").has_value());

    // A single load replaces the scene, which closes the panels not marked to be kept. Of the two,
    // only the tip has keepAliveOnSceneChanged set.
    world.Scenes().Load("Level", engine::LoadMode::Single);
    world.RunFrames(4);
    EXPECT_EQ(QvVista::GetPanelUIWindow("Card"), nullptr) << "the level's panels close with its scene";
    EXPECT_EQ(QvVista::GetPanelUIWindow("SimpleTip"), tip);
    EXPECT_NE(UIRoot::Instance(), nullptr) << "the root outlives the scene";
}

TEST_F(WindowSystem, AViewThatCannotLoadIsReportedOnce) {
    UIWindow* window = QvVista::OpenPanelUIWindow("Missing");
    ASSERT_NE(window, nullptr) << "a key without a view still gives a window";
    // Many more frames than the other tests give a load, so an error repeated on each update would
    // show in the count.
    world.RunFrames(10);
    const auto misses = std::count_if(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("Miss UIViewBase Asset For AssetKey:Missing") != std::string::npos;
    });
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(window->viewObject(), nullptr);
    EXPECT_EQ(QvVista::OpenPanelUIWindow("Card", "Nowhere"), nullptr);
}

/// Counts the loads it is asked for and answers as the template loader does.
class CountingLoader final : public IViewAssetLoader {
public:
    explicit CountingLoader(IViewAssetLoader& inner) : inner_(inner) {}
    void LoadAssetAsync(const std::string& path, std::function<void(std::optional<ViewAsset>)> done) override {
        // Counted before passing on, so a load that fails is counted too. The map starts a new
        // path at 0.
        ++asked[path];
        inner_.LoadAssetAsync(path, std::move(done));
    }
    std::map<std::string, int> asked;

private:
    IViewAssetLoader& inner_;
};

TEST_F(WindowSystem, ViewsAreAlwaysKeptForReuseAndAFailedOneIsNotLoadedAgain) {
    // The operation pool is shared and may already have active loads, so the end is compared with
    // this count and not with 0.
    const int loadsBefore = ViewAssetAsyncOperation::OperationPool().countActive();
    CountingLoader loader(*loader_);
    root->setLoadAssetAsyncAgent(&loader);
    root->m_ViewObjMaxCache = 0;
    UIWindow* window = QvVista::OpenPanelUIWindow("Card");
    UIWindow* missing = QvVista::OpenPanelUIWindow("Missing");
    world.RunFrames(3);
    ProbeView* view = View(window);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(root->GetViewObjPool("Card", false)->maxCacheNumber(), 1) << "a cache of 0 still keeps one view";
    QvVista::ClosePanelUIWindow("Card");
    QvVista::ClosePanelUIWindow("Missing");
    world.RunFrames(2);
    EXPECT_EQ(View(QvVista::OpenPanelUIWindow("Card")), nullptr) << "the view attaches on the next update";
    missing = QvVista::OpenPanelUIWindow("Missing");
    world.RunFrames(3);
    EXPECT_EQ(View(QvVista::GetPanelUIWindow("Card")), view) << "the closed view is reused";
    EXPECT_EQ(missing->viewObject(), nullptr);
    // Two opens of each key but one load of each: Card's view came from the pool, and Missing's
    // failure was remembered.
    EXPECT_EQ(loader.asked, (std::map<std::string, int>{{"ui/panels/Card", 1}, {"ui/panels/Missing", 1}}))
        << "each view is loaded once, a failed one included";
    // The counting loader is local to this test, so the root is given the fixture's loader back
    // before it goes out of scope.
    root->setLoadAssetAsyncAgent(loader_.get());
    root->Release();
    EXPECT_EQ(ViewAssetAsyncOperation::OperationPool().countActive(), loadsBefore)
        << "a released root gives its view pools' loads back";
}

TEST_F(WindowSystem, ClaimsRestackTheWindowsAboveAndRemovalTrims) {
    UIWindow* a = QvVista::OpenPanelUIWindow("Card");
    UIWindow* b = QvVista::OpenPanelUIWindow("Card");
    UIWindow* c = QvVista::OpenPanelUIWindow("Card");
    const int base = a->sortOrderBase();
    // Windows claim 2 each, so b and c start at base + 2 and base + 4. Raising a to 5 moves them
    // up by 3, to base + 5 and base + 7.
    a->setSortCapacity(5);
    EXPECT_EQ(b->sortOrderBase(), base + 5);
    EXPECT_EQ(c->sortOrderBase(), base + 7);
    a->setSortCapacity(3);
    EXPECT_EQ(a->sortCapacity(), 3) << "a direct setting is taken; claims only grow";
    UIWindowContainer& stack = a->uiLayer()->GetWindowContainer();
    const int capacity = stack.sortCapacity();
    // With a at 3, b sits at base + 3 and c at base + 5; once b is gone, c takes its place.
    root->DoCloseUIWindow(b, true);
    EXPECT_EQ(c->sortOrderBase(), base + 3) << "the window above moves back into the gap";
    EXPECT_FLOAT_EQ(c->GetNode().LocalPosition().z, -10);
    EXPECT_EQ(c->windowIndex(), 1);
    EXPECT_EQ(stack.sortCapacity(), capacity) << "capacities never shrink";

    // A child is stacked from its parent: it starts after the two orders c holds, and follows when
    // c is moved, 40 + 2 giving 42.
    UIWindow* child = QvVista::OpenChildUIWindow("Card", c);
    EXPECT_EQ(child->sortOrderBase(), c->sortOrderBase() + 2);
    c->setSortOrderBase(40);
    EXPECT_EQ(child->sortOrderBase(), 42);
}

/// A view object as a scene would place it: a full-screen panel with a probe view.
engine::Node& PlaceView(engine::Node& under, const std::string& name, bool active = true) {
    engine::Handle<engine::Node> node = engine::Node::Create(name, engine::Handle<engine::Node>(&under));
    // Set before the components go on, so an inactive view is at no time active with them.
    node->SetActive(active);
    node->Add<engine::UiRect>().Stretch();
    node->Add<engine::UiCanvas>();
    node->Add<engine::UiGroup>();
    node->Add<ProbeView>();
    return *node;
}

// A window as a scene would place it, without a key or a view; no open call has set it up. Tests
// put the view under it.
engine::Node& PlaceWindow(engine::Node& under, const std::string& name, bool active) {
    engine::Handle<engine::Node> node = engine::Node::Create(name, engine::Handle<engine::Node>(&under));
    node->SetActive(active);
    node->Add<engine::UiRect>().Stretch();
    node->Add<engine::UiGroup>();
    node->Add<UIWindow>();
    return *node;
}

TEST_F(WindowSystem, PlacedActiveViewsOpenAsWindowsOneParentPerFrameInHierarchyOrder) {
    engine::Node& normal = root->GetUILayer("Normal")->GetNode();
    engine::Node& top = root->GetUILayer("Top")->GetNode();
    // Created first, yet handled last: the order of the layers in the hierarchy decides, not the
    // order of creation.
    ProbeView* later = PlaceView(top, "Later").Find<ProbeView>();
    ProbeView* first = PlaceView(normal, "Badge").Find<ProbeView>();
    ProbeView* second = PlaceView(normal, "Banner (1)").Find<ProbeView>();
    // A placed window that was never initialised is adopted with its view: it is not swapped for a pool window.
    engine::Node& frame = PlaceWindow(normal, "Frame", true);
    ProbeView* framed = PlaceView(frame, "Framed").Find<ProbeView>();

    world.RunFrame(false);
    for (ProbeView* view : {first, second, framed}) {
        ASSERT_NE(view->uiWindow(), nullptr) << view->GetNode().Name();
        EXPECT_EQ(view->uiWindow()->viewBehaviour(), view) << "its own object is the view, not a copy";
        EXPECT_EQ(view->opens, 1);
        EXPECT_EQ(view->uiWindow()->GetUILayer()->GetFixName(), "Normal");
    }
    EXPECT_EQ(first->uiWindow()->assetKey, "Badge");
    EXPECT_EQ(second->uiWindow()->assetKey, "Banner") << "copy marks leave the key";
    EXPECT_EQ(framed->uiWindow(), frame.Find<UIWindow>());
    EXPECT_EQ(framed->uiWindow()->assetKey, "Framed");
    EXPECT_EQ(QvVista::GetPanelUIWindow("Badge"), first->uiWindow());
    EXPECT_EQ(later->uiWindow(), nullptr) << "the later parent waits for the next frame";

    world.RunFrame(false);
    ASSERT_NE(later->uiWindow(), nullptr);
    EXPECT_EQ(later->uiWindow()->GetUILayer()->GetFixName(), "Top");
    engine::Handle<engine::Node> outside = engine::Node::Create("Loose");
    ProbeView* stray = PlaceView(*outside, "Stray").Find<ProbeView>();
    world.RunFrame(false);
    EXPECT_EQ(stray->uiWindow(), nullptr) << "a view outside every layer stays as it is";
    // A view without a layer does not stay on the waiting list, so it holds up nothing that comes
    // later.
    EXPECT_EQ(root->waitingOrphanParents(), 0u);
    EXPECT_TRUE(errors.empty());

    // Once adopted they are ordinary windows: closing sends the view to its key's pool.
    QvVista::ClosePanelUIWindow("Badge");
    world.RunFrames(2);
    ASSERT_NE(root->GetViewObjPool("Badge", false), nullptr);
    UIWindow* again = QvVista::OpenPanelUIWindow("Badge");
    world.RunFrame(false);
    EXPECT_EQ(View(again), first);
    EXPECT_EQ(first->opens, 2);
}

TEST_F(WindowSystem, ASecondRootTakesOverAndPoolsTheInactiveInstancesPlacedUnderItsLayers) {
    UIRoot* old = root;
    engine::Node* oldCamera = old->GetNode().FindChild("UICamera");
    ASSERT_NE(oldCamera, nullptr);
    engine::Handle<engine::Node> holder = engine::Node::Create("LevelUi");
    // Inactive until everything is placed, so the new root does not start before its loader, its
    // table row and its children are there.
    holder->SetActive(false);
    engine::Handle<engine::Node> made = content_->Instantiate("ui/UIRoot", holder);
    UIRoot* fresh = made->Find<UIRoot>();
    fresh->setLoadAssetAsyncAgent(loader_.get());
    // The row ties the key Badge to the placed window by name, so opening Badge must use
    // PlacedFrame as its window template.
    made->Find<DefaultUIViewConfigTable>()->m_UIViewConfigs.push_back(
        {.AssetKey = "Badge", .AssetPath = "Badge", .LayerName = "Normal", .WindowTemplate = "PlacedFrame"});
    engine::Node& normal = *made->FindChild("Normal");
    // PlacedFrame and Lone are inactive themselves, and Badge is inactive through its parent.
    // Instead of opening as windows, they become the templates of the new root's pools.
    engine::Node& frame = PlaceWindow(normal, "PlacedFrame", false);
    engine::Node& badge = PlaceView(frame, "Badge");
    engine::Node& lone = PlaceView(normal, "Lone", false);

    holder->SetActive(true);
    EXPECT_EQ(UIRoot::Instance(), fresh) << "the new root serves all calls";
    EXPECT_FALSE(old->GetNode().ActiveSelf()) << "the scene-surviving root is put away";
    EXPECT_FALSE(oldCamera->ActiveInTree());
    EXPECT_EQ(old->initPhase(), 3) << "its windows are left as they were";

    ComponentPool* windows = fresh->GetComponentPool("PlacedFrame");
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->poolName, "PlacedFrame");
    EXPECT_EQ(windows->prefabAsset.Get(), &frame);
    ASSERT_NE(fresh->GetViewObjPool("Badge", false), nullptr);
    EXPECT_EQ(fresh->GetViewObjPool("Badge", false)->presetAsset(), &badge);
    ASSERT_NE(fresh->GetViewObjPool("Lone", false), nullptr);
    EXPECT_EQ(fresh->GetViewObjPool("Lone", false)->presetAsset(), &lone);

    UIWindow* window = QvVista::OpenPanelUIWindow("Badge");
    ASSERT_NE(window, nullptr);
    world.RunFrames(2);
    EXPECT_EQ(window->windowTemplate, "PlacedFrame") << "the placed window is the template";
    ASSERT_NE(View(window), nullptr) << "and the placed view the preset";
    EXPECT_EQ(View(window)->opens, 1);
    EXPECT_FALSE(old->MergeOtherUIRoot(fresh)) << "an old root never absorbs an initialised one";
}

TEST(ViewConfigTable, IndexesRowsAndTranslatesPaths) {
    engine::World world;
    auto& table = engine::Node::Create("table")->Add<DefaultUIViewConfigTable>();
    // Each row is key, path, layer, window template and a number. The path of Bad is a single
    // space, which counts as blank, so the row cannot be found by its key.
    table.m_UIViewConfigs = {{"Shop", "a", "Top", "", 1}, {"Shop", "b", "Top", "", 1}, {"Bad", " ", "", "", 1}};
    table.m_RootFolder = "ui";
    table.m_PathSuffix = ".json";
    EXPECT_EQ(table.GetUIViewConfig("Shop")->AssetPath, "b") << "the later duplicate wins";
    EXPECT_EQ(table.GetUIViewConfig("Bad"), nullptr);
    EXPECT_EQ(table.TranslateToAssetPath("Shop"), "ui/b.json");
    // An unknown key is used as the path itself, with the folder in front; the suffix is added
    // only if it is not there yet.
    EXPECT_EQ(table.TranslateToAssetPath("Other.json"), "ui/Other.json") << "no second suffix";
    EXPECT_TRUE(table.AddUIViewConfig("Bag", {"Bag", "bag", "", "", 1}));
    // A later row in the list overrides an earlier one, but adding a key that is present is
    // refused and keeps the old row.
    EXPECT_FALSE(table.AddUIViewConfig("Bag", {"Bag", "bag2", "", "", 1}));
    EXPECT_TRUE(table.RemoveUIViewConfig("Shop"));
    EXPECT_EQ(table.GetUIViewConfig("Bag")->AssetPath, "bag");
}

TEST(ResolutionAdapter, MatchesWidthOnTallScreensAndHeightOnWideOnes) {
    // The result is 0 to match the width and 1 to match the height. Width over height is 0.5625
    // and about 0.562 for the first two, and 0.6 for the third, so the change lies between.
    EXPECT_EQ(UIResolutionAdapter::MatchFor(1080, 1920), 0);
    EXPECT_EQ(UIResolutionAdapter::MatchFor(750, 1334), 0);
    EXPECT_EQ(UIResolutionAdapter::MatchFor(1080, 1800), 1);
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
