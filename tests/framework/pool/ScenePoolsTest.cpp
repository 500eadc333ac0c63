/*
 * Checks two pools that live in the scene: one caches copies of a preset or loaded asset, the
 * other caches components copied from a template. A probe component writes each pool hook into a
 * shared journal, which shows the order in which a tree is reached. Loads come from a fake agent
 * whose operations finish when a test says so, which allows testing what happens before, during
 * and after completion. Destroyed nodes disappear with the next frame and deferred handlers run
 * when the main thread's queue is drained, so the tests take these steps by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "framework/async/DefaultBaseAsyncOperation.h"
#include "framework/pool/ComponentPool.h"
#include "framework/pool/EngineObjectPool.h"
#include "framework/pool/ObjectPool.h"

namespace Qv::RDCenter {
namespace {

/// Records the pool hooks it receives, in one journal shared by the whole tree.
class HookProbe : public engine::Behaviour, public IGetFromPool, public IReleaseToPool {
public:
    ENGINE_FIELDS()
    void onGetFromPool(IObjectPool* pool) override { Journal().push_back("get " + GetNode().Name()), from = pool; }
    void onReleaseToPool(IObjectPool* pool) override {
        Journal().push_back("release " + GetNode().Name());
        from = pool;
    }
    // A static local shared by all probes, so entries of different nodes stay in the order in
    // which they happened. It outlives a test and has to be cleared before each one.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // The pool named by the latest hook, so a test can tell that the hook received the right one.
    IObjectPool* from = nullptr;
};
ENGINE_COMPONENT(HookProbe)

/// A load that the test finishes by hand, with a template tree or with nothing.
class ManualLoad final : public DefaultBaseAsyncOperation {
public:
    void Finish(std::shared_ptr<const engine::Node> tree) {
        // The asset and the flag have to be set before completion is announced, because the
        // handlers run inside that call and may ask for the result at once. A null tree gives a
        // finished load without an asset.
        asset = std::move(tree);
        done = true;
        onInternalOpCompleted();
    }
    AssetObject GetResultAsObject() const override { return done ? AssetObject::Of(asset) : AssetObject{}; }
    // Does not wait: before Finish it returns an empty result.
    AssetObject WaitResult() override { return GetResultAsObject(); }
    // Operations are reused, so the flag and the asset are reset here. Otherwise the next load
    // would look finished from the start and carry the previous asset.
    void Release() override {
        DefaultBaseAsyncOperation::Release();
        done = false;
        asset.reset();
    }

    bool done = false;
    std::shared_ptr<const engine::Node> asset;

protected:
    float doGetProgress() const override { return done ? 1.0f : 0.0f; }
    bool doIsDone() const override { return done; }
    bool doIsValid() const override { return true; }
};

/// Hands out pooled manual loads and counts what comes back.
class ManualAgent final : public ILoadAssetAsyncAgent {
public:
    using ILoadAssetAsyncAgent::LoadAssetAsync;
    IAsyncOperation* LoadAssetAsync(const std::string& path, std::type_index type) override {
        last = ObjectPool<ManualLoad>::Instance().GetObject();
        // The running count doubles as a number that differs for each load, even when the same
        // operation object is used again.
        last->InitBase(path, type, ++started);
        return last;
    }
    void ReleaseOperation(IAsyncOperation* op) override {
        ++released;
        // An operation of another type becomes a null pointer in the cast, and the object pool
        // ignores null.
        ObjectPool<ManualLoad>::Instance().ReleaseObject(dynamic_cast<ManualLoad*>(op));
    }
    // Stays set after a release, so a test can check whether the next load gets the same object.
    ManualLoad* last = nullptr;
    int started = 0;
    int released = 0;
};

/// A template "Card" with a hooked root, a hooked child and a hooked child that is inactive.
std::shared_ptr<const engine::Node> CardTemplate() {
    std::unique_ptr<engine::Node> card = engine::Node::MakeLoose("Card");
    card->Add<HookProbe>();
    std::unique_ptr<engine::Node> face = engine::Node::MakeLoose("face");
    face->Add<HookProbe>();
    std::unique_ptr<engine::Node> hidden = engine::Node::MakeLoose("hidden");
    hidden->Add<HookProbe>();
    hidden->SetActive(false);
    // The card takes over ownership here, so the local pointers are empty afterwards and must not
    // be used again.
    card->AddChild(std::move(face));
    card->AddChild(std::move(hidden));
    // A scale other than 1 lets a test see that copies take over the template's values.
    card->SetLocalScale(2.0f);
    return std::shared_ptr<const engine::Node>(std::move(card));
}

class ScenePools : public testing::Test {
protected:
    void SetUp() override {
        engine::ResetFaults();
        HookProbe::Journal().clear();
        // Info lines are left out, so the last entry is the latest complaint, which the tests read
        // directly after the call that caused it.
        logId_ = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) log.emplace_back(text);
        });
    }
    void TearDown() override {
        // The listener refers to this fixture, so it has to be gone before the fixture is
        // destroyed.
        engine::RemoveLogListener(logId_);
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    EngineObjectPool& NewPool(const std::string& name) {
        EngineObjectPool& pool = engine::Node::Create(name, pools)->Add<EngineObjectPool>();
        pool.poolName = name;
        return pool;
    }
    // Builds a node with a probe under the given parent. The scene owns it and the returned
    // pointer is just a view.
    engine::Node* Preset(const std::string& name, engine::Node& under) {
        engine::Handle<engine::Node> preset = engine::Node::Create(name, engine::Handle<engine::Node>(&under));
        preset->Add<HookProbe>();
        return preset.Get();
    }

    /// Outlives the world, whose pools give their loads back as it goes down.
    ManualAgent agent;
    engine::World world;
    engine::Handle<engine::Node> pools = engine::Node::Create("pools");
    engine::Handle<engine::Node> stage = engine::Node::Create("stage");
    std::vector<std::string> log;
    int logId_ = 0;
};

TEST_F(ScenePools, InstancesComeBackNewestFirstUpToTheCacheLimit) {
    EngineObjectPool& pool = NewPool("cards");
    pool.setPresetAsset(Preset("Card", pool.GetNode()));
    pool.setMaxCacheNumber(2);
    std::vector<engine::Node*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.GetInstance(stage.Get()));
    EXPECT_EQ(out[0]->Parent(), stage.Get());
    EXPECT_TRUE(out[0]->ActiveSelf());
    // A handle turns false when its node is destroyed, which a plain pointer cannot show.
    const engine::Handle<engine::Node> third(out[2]);
    // With a limit of 2 the first two are kept and the third is given up. The two kept ones are
    // switched off and moved under the pool.
    for (engine::Node* node : out) pool.ReleaseObject(node);
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_FALSE(out[0]->ActiveSelf());
    EXPECT_EQ(out[0]->Parent(), &pool.GetNode());
    world.RunFrame(false);
    EXPECT_FALSE(third) << "the third release finds the cache full";
    // Already idle, so nothing is added. If it were stored twice, the two calls below could hand
    // the same instance to two users.
    pool.ReleaseObject(out[1]);
    EXPECT_EQ(pool.countInactive(), 2) << "a second release of one instance keeps it once";
    EXPECT_EQ(pool.GetInstance(stage.Get()), out[1]);
    EXPECT_EQ(pool.GetInstance(stage.Get()), out[0]);
    EXPECT_NE(pool.GetInstance(stage.Get()), out[0]) << "an empty cache makes a new one";

    pool.setMaxCacheNumber(-1);
    EXPECT_EQ(pool.maxCacheNumber(), 2) << "a negative limit set at run time changes nothing";
    pool.setMaxCacheNumber(8);
    pool.PrepareCache(5);
    // Lowering the limit trims the idle instances at once from the newest end. One is left, so the
    // pool's node has two children: the preset and that instance.
    pool.setMaxCacheNumber(1);
    world.RunFrame(false);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.GetNode().ChildCount(), 2u) << "the preset and the oldest instance stay";
    pool.setMaxCacheNumber(0);
    // Takes the one idle instance out again, so that its release meets a limit of 0.
    engine::Node* last = pool.GetInstance(stage.Get());
    const engine::Handle<engine::Node> lastHandle(last);
    pool.ReleaseObject(last);
    world.RunFrame(false);
    EXPECT_FALSE(lastHandle) << "a limit of 0 keeps nothing";
}

TEST_F(ScenePools, APoolOfAComponentTypeHandsOutTheComponentFromTheCacheToo) {
    EngineObjectPool& pool = NewPool("probes");
    // The kind of preset decides what the pool deals in. Given a component, it hands out the
    // matching component of each copy, and asking for a node gives null.
    pool.setPresetAsset(Preset("Probe", pool.GetNode())->Find<HookProbe>());
    auto* made = pool.GetObject<HookProbe>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pool.GetInstance(stage.Get()), nullptr) << "a component is no scene object";
    // Going back and out again has to return the component itself and not its node, and the node
    // has to be active again.
    pool.ReleaseObject(made);
    EXPECT_EQ(pool.GetObject<HookProbe>(), made);
    EXPECT_TRUE(made->GetNode().ActiveSelf());
}

TEST_F(ScenePools, TheFirstReleaseIntoAnUnconfiguredPoolBecomesThePreset) {
    EngineObjectPool& pool = NewPool("loose");
    engine::Node* stray = Preset("Stray", *stage);
    // The pool has neither a preset nor load parameters yet, so the first node it gets becomes its
    // preset: moved under the pool and switched off, but never counted as idle.
    pool.ReleaseObject(stray);
    EXPECT_EQ(pool.presetAsset(), stray);
    EXPECT_EQ(pool.countInactive(), 0) << "the preset is not cached";
    EXPECT_EQ(stray->Parent(), &pool.GetNode());
    EXPECT_FALSE(stray->ActiveSelf());
    EXPECT_EQ(pool.objectType(), std::type_index(typeid(engine::Node)));

    // A pool is fed either by a preset or by a load. With a preset in place the parameters are
    // refused and a message is logged.
    pool.SetLoadAssetParams(&agent, "ui/Card", typeid(engine::Node));
    EXPECT_FALSE(pool.CanLoadAsset()) << "a preset excludes load parameters";
    EXPECT_NE(log.back().find("Can Not Set LoadAssetParams of EngineObjectPool:loose"), std::string::npos);

    // Replacing a preset also logs a message, yet the new preset takes effect. A caller must not
    // read the message as a refusal.
    pool.setPresetAsset(Preset("Other", *pools));
    EXPECT_NE(log.back().find("Can NOT set Preset Asset:Other to EngineObjectPool:loose Again"), std::string::npos);
    EXPECT_EQ(pool.presetAsset()->Name(), "Other") << "stored all the same";

    // Nothing but engine objects goes into the pool through the untyped form.
    pool.ReleaseObject(std::any(42));
    pool.ReleaseObject(std::any(std::string("Card")));
    EXPECT_EQ(pool.countInactive(), 0);
}

TEST_F(ScenePools, HooksReachTheActiveTreeInOrderAndCanBeSwitchedOff) {
    EngineObjectPool& pool = NewPool("hooked");
    pool.SetLoadAssetParams(&agent, "ui/Card", typeid(engine::Node));
    pool.LoadAssetAsync();
    agent.last->Finish(CardTemplate());
    engine::Node* card = pool.GetInstance(stage.Get());
    EXPECT_EQ(card->LocalScale(), glm::vec3(2.0f));
    pool.ReleaseObject(card);
    // The root comes before its child in both directions. The hidden child has a probe too but
    // leaves no entry, because it is inactive.
    EXPECT_EQ(HookProbe::Journal(),
              (std::vector<std::string>{"get Card(Clone)", "get face", "release Card(Clone)", "release face"}))
        << "inactive parts of the tree are not searched";
    EXPECT_EQ(card->Find<HookProbe>()->from, &pool);

    HookProbe::Journal().clear();
    // With both switches off, the instance still goes out and back, but the probes hear nothing of
    // it.
    pool.callMethodGet = false;
    pool.callMethodRelease = false;
    pool.ReleaseObject(pool.GetInstance(stage.Get()));
    EXPECT_TRUE(HookProbe::Journal().empty());
}

TEST_F(ScenePools, ALoadServesEveryCallerWhenItCompletesOnALaterFrame) {
    EngineObjectPool& pool = NewPool("late");
    // Without parameters the call logs a message and starts nothing. The handler given here is not
    // kept for the later load.
    pool.LoadAssetAsync([](IAsyncOperation&) {});
    EXPECT_NE(log.back().find("[ScenitPool] Invalid LoadAssetParams:"), std::string::npos);
    pool.SetLoadAssetParams(&agent, "ui/Card", typeid(engine::Node));
    std::vector<std::string> calls;
    pool.LoadAssetAsync([&](IAsyncOperation&) { calls.push_back("first"); });
    // The returned id is what allows this handler to be taken out again before the load ends.
    const auto dropped = pool.LoadAssetAsync([&](IAsyncOperation&) { calls.push_back("dropped"); });
    pool.LoadAssetAsync([&](IAsyncOperation& done) {
        calls.push_back("second");
        // A handler added from inside a handler is kept for the deferred step.
        pool.LoadAssetAsync([&](IAsyncOperation&) { calls.push_back("nested"); });
        EXPECT_EQ(&done, pool.loadAsyncOp());
    });
    pool.RemoveLoadOnComplete(dropped);
    EXPECT_EQ(agent.started, 1) << "repeated calls share the one load";
    EXPECT_EQ(pool.loadAsyncOp()->AsyncAgent, &agent);
    EXPECT_FALSE(pool.CanGetObject());
    EXPECT_EQ(pool.GetInstance(stage.Get()), nullptr);

    // Frames alone do not finish the load, so no handler may have run by now.
    world.RunFrames(2);
    EXPECT_TRUE(calls.empty());
    // The waiting handlers run inside this call in the order they were added. The nested one is
    // added meanwhile and has to wait for the queue, so exactly two entries are there afterwards.
    agent.last->Finish(CardTemplate());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The load is already done, but the handler is still put off. Callers can therefore rely on
    // their own code after the call running first.
    pool.LoadAssetAsync([&](IAsyncOperation&) { calls.push_back("after"); });
    EXPECT_EQ(calls.size(), 2u) << "a handler given after completion never runs inside the call";
    // Runs the handlers that were put off, in the order they were added: "nested" and then
    // "after".
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "nested", "after"}));
    EXPECT_TRUE(pool.CanGetObject());
    engine::Node* card = pool.GetInstance(stage.Get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Parent(), stage.Get());
    EXPECT_NE(card->Find<HookProbe>(), nullptr);
}

TEST_F(ScenePools, AnEarlierLoadNeverReachesTheNextOneOfTheSamePooledOperation) {
    EngineObjectPool& pool = NewPool("reload");
    pool.SetLoadAssetParams(&agent, "ui/Card", typeid(engine::Node));
    pool.LoadAssetAsync();
    ManualLoad* first = agent.last;
    // Finished is not the same as usable: the load is done but brought no asset, so the pool still
    // cannot make an instance.
    first->Finish(nullptr);
    EXPECT_FALSE(pool.CanGetObject()) << "a load without an asset gives nothing";
    EXPECT_EQ(pool.GetInstance(stage.Get()), nullptr);

    std::vector<std::string> calls;
    // The load is complete, so this handler waits in the deferred step. The change of parameters
    // that follows has to cancel it.
    const auto stale = pool.LoadAssetAsync([&](IAsyncOperation&) { calls.push_back("stale"); });
    // Different parameters give the old load back to the agent, hence one release and no current
    // operation. A new load starts with the next request.
    pool.SetLoadAssetParams(&agent, "ui/Other", typeid(engine::Node));
    EXPECT_NE(log.back().find("[ScenitPool] Unload Previous Prefab Asset:ui/Card"), std::string::npos);
    EXPECT_EQ(agent.released, 1);
    EXPECT_EQ(pool.loadAsyncOp(), nullptr);

    pool.LoadAssetAsync([&](IAsyncOperation&) { calls.push_back("fresh"); });
    // This is the case the test is about. Both loads use the same object, so its address cannot
    // tell them apart.
    ASSERT_EQ(agent.last, first) << "the released operation serves the next load";
    // The id belongs to the first load. It must not match a handler of the second one, or "fresh"
    // would be lost.
    pool.RemoveLoadOnComplete(stale);
    // The step queued for the first load is still in the queue and runs now. It must not call
    // "stale", nor "fresh" before its load is done.
    engine::DrainMainThreadQueue();
    EXPECT_TRUE(calls.empty()) << "the deferred step of the first load does nothing for the second";
    first->Finish(CardTemplate());
    EXPECT_EQ(calls, std::vector<std::string>{"fresh"}) << "the stale id removed nothing of the new load";

    pool.SetLoadAssetParams(&agent, "ui/Other", typeid(engine::Node));
    EXPECT_EQ(agent.released, 1) << "the same parameters keep the load";
    // The count goes to 2 right away, so a pool that is destroyed with a load in hand does not
    // keep the operation from the agent.
    engine::DestroyNow(pool.NodeHandle());
    EXPECT_EQ(agent.released, 2) << "the destroyed pool gives its load back";
}

TEST_F(ScenePools, ComponentPoolRecyclesComponentsAndKeepsItsTemplate) {
    ComponentPool& pool = engine::Node::Create("Tips", pools)->Add<ComponentPool>();
    EXPECT_EQ(pool.GetObject<HookProbe>(nullptr)->GetNode().Name(), "Tips(New)") << "no template: an empty object";

    // Drops what the call above wrote, so the journal compared below holds this part's entries
    // alone.
    HookProbe::Journal().clear();
    engine::Node* tip = Preset("Tip", pool.GetNode());
    tip->SetLocalScale(3.0f);
    pool.prefabAsset = tip;
    // Makes two copies ahead of need. The journal below has three entries for three gets, so
    // preparing runs no hooks.
    pool.PrepareCache(2);
    EXPECT_EQ(pool.countInactive(), 2) << "the template under the pool is not counted";
    HookProbe* a = pool.GetObject<HookProbe>(stage.Get());
    HookProbe* b = pool.GetObject<HookProbe>(stage.Get());
    // The two prepared components are out by now, so this one is copied from the template on
    // demand.
    HookProbe* made = pool.GetObject<HookProbe>(stage.Get());
    EXPECT_EQ(made->GetNode().Name(), "Tip(Clone)");
    EXPECT_EQ(HookProbe::Journal(), (std::vector<std::string>{"get Tip(Clone)", "get Tip(Clone)", "get Tip(Clone)"}));
    // Changed from the template's 3 to 1, so the check after the release can tell that the value
    // was restored.
    b->GetNode().SetLocalScale(1.0f);
    pool.ReleaseObject(a);
    pool.ReleaseObject(b);
    pool.ReleaseObject(b);
    EXPECT_EQ(pool.m_cacheCmp.size(), 2u) << "a second release of one component keeps it once";
    EXPECT_EQ(b->GetNode().LocalScale(), glm::vec3(3.0f)) << "the template's local values come back";
    EXPECT_EQ(b->from, &pool);
    // b was released last and would be next in line. With its node gone, the pool has to pass over
    // it and return a.
    engine::DestroyNow(b->NodeHandle());
    EXPECT_EQ(pool.GetObject<HookProbe>(stage.Get()), a) << "a destroyed idle component is skipped";

    // A node and a number are both refused. The cache is empty at this point, so a wrongly
    // accepted value would show.
    pool.ReleaseObject(std::any(stage.Get()));
    pool.ReleaseObject(std::any(7));
    EXPECT_TRUE(pool.m_cacheCmp.empty()) << "only components are taken back";
    pool.ReleaseObject(made);
    pool.ClearCache();
    // The cleared nodes leave the tree with this frame. The children are counted afterwards, and
    // the template is the one that remains.
    world.RunFrame(false);
    ASSERT_EQ(pool.GetNode().ChildCount(), 1u);
    EXPECT_EQ(&pool.GetNode().Child(0), tip) << "clearing keeps the template";
}

}  // namespace
}  // namespace Qv::RDCenter
