/*
 * Checks four helpers against a small scene: a cache of child nodes, a root object that finds
 * behaviours, a behaviour that keeps its tree across scene changes and a cache of generic methods.
 * The scene tests build their nodes in the fixture's world and mostly compare addresses, so a hit
 * must be the very object expected. The method table is filled during static initialisation and
 * outlives each test, so a test that replaces an entry has to put it back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/base/ChildCache.h"
#include "framework/base/DontDestroyBehaviour.h"
#include "framework/base/GenericMethodCache1.h"
#include "framework/base/RootObject.h"

namespace Qv::RDCenter {
namespace {

// An empty type that nothing else here uses, so a hit can come only from a node the test gave it
// to.
class Sought : public engine::Behaviour {};

class FindersTest : public testing::Test {
protected:
    void SetUp() override { engine::ResetFaults(); }
    // A fault reported during the test body fails the test even if no expectation there looks for
    // it.
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }

    static engine::Node* Make(const std::string& name, engine::Node* parent = nullptr) {
        return engine::Node::Create(name, engine::Handle<engine::Node>(parent)).Get();
    }

    engine::World world;
};

TEST_F(FindersTest, ChildCacheFindsByNameAndPathAndForgetsWhatMovedAway) {
    engine::Node* panel = Make("Panel");
    engine::Node* a = Make("a", panel);
    engine::Node* inner = Make("b", a);
    engine::Node* firstBtn = Make("btn", a);
    engine::Node* secondBtn = Make("btn", Make("c", panel));
    // "Panelx" begins with the letters of the root's name. Stripping the prefix without checking
    // for the slash would leave "x/inside" and miss this node.
    engine::Node* prefixed = Make("inside", Make("Panelx", panel));
    engine::Node* elsewhere = Make("elsewhere");
    ChildCache cache{engine::Handle<engine::Node>(panel)};

    // No name at all gives null, while an empty name gives the root itself.
    EXPECT_EQ(cache.GetCacheChild(std::nullopt, false), nullptr);
    EXPECT_EQ(cache.GetCacheChild("", false), panel);
    EXPECT_EQ(cache.GetCacheChild("Panel/a/b", false), inner) << "a path may begin with the root's own name";
    EXPECT_EQ(cache.GetCacheChild("a/b", false), inner);
    EXPECT_EQ(cache.GetCacheChild("Panelx/inside", false), prefixed) << "a child named like the root is no prefix";
    EXPECT_EQ(cache.GetCacheChild("missing", false), nullptr);

    EXPECT_EQ(cache.GetCacheChild("btn", true), firstBtn);
    firstBtn->SetActive(false);
    EXPECT_EQ(cache.GetCacheChild("btn", true), secondBtn) << "an inactive cached child gives way to an active one";
    // The lookup before this one replaced the cached entry, so even a search that accepts inactive
    // nodes gets the second button. The first is found again only once the cache is cleared.
    EXPECT_EQ(cache.GetCacheChild("btn", false), secondBtn);

    inner->SetParent(engine::Handle<engine::Node>(elsewhere));
    EXPECT_EQ(cache.GetCacheChild("Panel/a/b", false), nullptr) << "moved out from under the root";

    // The result tells whether an entry was dropped, so clearing the same name again gives false.
    EXPECT_TRUE(cache.ClearCacheChild("btn"));
    EXPECT_FALSE(cache.ClearCacheChild("btn"));
    EXPECT_FALSE(cache.ClearCacheChild(""));
    cache.ClearAllCache();
    EXPECT_EQ(cache.GetCacheChild("btn", false), firstBtn) << "after clearing, the search starts again";
}

TEST_F(FindersTest, RootObjectSearchesRootsAndTheirChildrenAndPrunesTheDead) {
    RootObject& rootObject = RootObject::Instance();
    EXPECT_EQ(&RootObject::Instance(), &rootObject);
    EXPECT_EQ(rootObject.GetNode().GetScene(), &world.PersistentScene());
    EXPECT_EQ(RootObject::GetBehaviour<Sought>(), nullptr);

    // The tree is top, holder, deep. The search covers roots and their direct children, so a
    // behaviour on deep is missed while one on holder is found.
    engine::Node* deep = Make("deep", Make("holder", Make("top")));
    deep->Add<Sought>();
    EXPECT_EQ(RootObject::GetBehaviour<Sought>(), nullptr) << "two levels below a root are not searched";
    auto& onChild = deep->Parent()->Add<Sought>();
    EXPECT_EQ(RootObject::GetBehaviour<Sought>(), &onChild);
    auto& onRoot = Make("another")->Add<Sought>();
    EXPECT_EQ(RootObject::GetBehaviour<Sought>(), &onChild) << "cached while it lives";

    engine::DestroyNow(engine::Handle<engine::Object>(&onChild));
    EXPECT_EQ(RootObject::GetBehaviour<Sought>(), &onRoot) << "roots before their children";
    // The new hit took the place of the dead one, so the count is 1 and not 2.
    EXPECT_EQ(rootObject.CachedCount(), 1u);
    engine::DestroyNow(engine::Handle<engine::Object>(&onRoot));
    // No lookup happens between this change and the count below, so the change of scene alone must
    // remove the dead entry.
    world.Scenes().SetActive(world.Scenes().CreateEmpty("Next"));
    EXPECT_EQ(rootObject.CachedCount(), 0u) << "the dead entry goes when the active scene changes";
    EXPECT_EQ(RootObject::FindBehaviourInScene(ComponentKind::Of<Sought>(), nullptr), nullptr);

    engine::DestroyNow(rootObject.NodeHandle());
    EXPECT_NE(&RootObject::Instance(), &rootObject) << "a destroyed instance is replaced";
}

TEST_F(FindersTest, DontDestroyBehaviourKeepsTheTreeAndMayLeave) {
    engine::Node* top = Make("top");
    engine::Node* child = Make("child", top);
    // The behaviour sits on the child, yet the root is what must move: the whole tree goes to the
    // persistent scene together.
    auto& keeper = child->Add<DontDestroyBehaviour>();
    EXPECT_EQ(top->GetScene(), &world.PersistentScene());
    EXPECT_TRUE(keeper.IsAlive());

    engine::Node* other = Make("other");
    // The node is built outside any scene so that removeSelf is already set when it enters one.
    auto loose = engine::Node::MakeLoose("leaving");
    loose->Add<DontDestroyBehaviour>().removeSelf = true;
    engine::Node& leaving = world.ActiveScene().AddRoot(std::move(loose));
    world.RunFrame(false);
    EXPECT_EQ(leaving.GetScene(), &world.PersistentScene());
    EXPECT_EQ(leaving.Find<DontDestroyBehaviour>(), nullptr);
    // A node without the behaviour is the control: it shows that running a frame does not move
    // every root.
    EXPECT_NE(other->GetScene(), &world.PersistentScene());
}

/// An asset loader with a generic load for a few types, as the asset agent has.
class Loader {
public:
    virtual ~Loader() = default;
    int calls = 0;

    template <class T>
    std::string LoadAssetAsync(std::string path) {
        ++calls;
        if (path.empty()) throw std::invalid_argument("no path");
        // The prefix tells which instantiation ran: int gives "int:a" for "a", and float gives
        // "other:b" for "b".
        return std::string(typeid(T) == typeid(int) ? "int:" : "other:") + path;
    }
    template <class T>
    int Sum(int first, int second) {
        return first + second;
    }
};
class DerivedLoader : public Loader {};

// The initialiser runs before the tests start. Declaring the base lets a lookup on DerivedLoader
// reach the methods registered for Loader.
const bool kMethodsAdded = [] {
    GenericMethods::Add<Loader, int>("LoadAssetAsync", &Loader::LoadAssetAsync<int>);
    GenericMethods::Add<Loader, float>("LoadAssetAsync", &Loader::LoadAssetAsync<float>);
    GenericMethods::Add<Loader, int>("Sum", &Loader::Sum<int>);
    GenericMethods::DeclareBase<DerivedLoader, Loader>();
    return true;
}();

TEST_F(FindersTest, GenericMethodCacheCallsTheConcreteMethodAndCachesItPerType) {
    ASSERT_TRUE(kMethodsAdded);
    DerivedLoader loader;
    GenericMethodCache1 cache(typeid(DerivedLoader), "LoadAssetAsync");
    EXPECT_EQ(cache.MethodName(), "LoadAssetAsync");
    EXPECT_EQ(std::any_cast<std::string>(cache.InvokeMethod(&loader, typeid(int), std::string("a"))), "int:a");
    EXPECT_EQ(std::any_cast<std::string>(cache.InvokeMethod(&loader, typeid(float), std::string("b"))), "other:b");
    EXPECT_EQ(cache.MethodArguments().size(), 1u);

    // A later change to the table does not reach a type already cached: it was looked up once.
    GenericMethods::Add(typeid(Loader), "LoadAssetAsync", typeid(int),
                        [](void*, std::span<std::any>) -> std::any { return std::string("replaced"); });
    EXPECT_EQ(std::any_cast<std::string>(cache.InvokeMethod(&loader, typeid(int), std::string("c"))), "int:c");
    cache.ClearCache();
    EXPECT_EQ(std::any_cast<std::string>(cache.InvokeMethod(&loader, typeid(int), std::string("c"))), "replaced");
    // Puts the real method back, because the table is shared by the whole process. This cache
    // still holds the replacement for int.
    GenericMethods::Add<Loader, int>("LoadAssetAsync", &Loader::LoadAssetAsync<int>);

    // Uses float because the int entry cached here is the replacement, which does not throw. The
    // loader's own exception must reach the caller with its type unchanged.
    EXPECT_THROW(cache.InvokeMethod(&loader, typeid(float), std::string()), std::invalid_argument);
    GenericMethodCache1 sums(typeid(Loader), "Sum");
    EXPECT_EQ(std::any_cast<int>(sums.InvokeMethod(&loader, typeid(int), 2, 3)), 5);
    EXPECT_EQ(sums.MethodArguments().size(), 2u);
}

TEST_F(FindersTest, GenericMethodCacheLogsEveryMissAndRemembersNone) {
    std::vector<std::string> errors;
    const int listener = engine::AddLogListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    Loader loader;
    GenericMethodCache1 cache(typeid(Loader), "Missing");
    EXPECT_FALSE(cache.InvokeMethod(&loader, typeid(int), 1).has_value());
    EXPECT_FALSE(cache.InvokeMethod(&loader, typeid(int), 1).has_value());
    // This lookup passes false and logs nothing, so the two errors counted below come from the two
    // calls above.
    EXPECT_EQ(cache.GetMethodInfo(typeid(int), false), nullptr);
    // Removed before the assertion below, which leaves the function when it fails. The listener
    // refers to a local vector and must not outlive it.
    engine::RemoveLogListener(listener);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Class:Qv::RDCenter::(anonymous namespace)::Loader Miss Generic Method:Missing For int"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(loader.calls, 0);
}

}  // namespace
}  // namespace Qv::RDCenter
