/*
 * Checks the helpers that search, order, resize, copy and destroy nodes and components. Every test
 * starts from the same small tree, drawn above the fixture, whose repeated name "target" and
 * inactive branch make the search rules visible. Tests add the components they need, so the tree
 * itself starts with plain nodes. Most helpers are expected to answer missing or destroyed nodes
 * with null, nullopt, zero or false, and the fixture fails a test that leaves an engine fault
 * behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Faults.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "framework/extensions/ComponentExt.h"
#include "framework/extensions/EngineObjectExt.h"
#include "framework/extensions/ScenitExt.h"
#include "framework/extensions/TransformExt.h"
#include "framework/extensions/TransformUtil.h"

namespace Qv::RDCenter {

/// An interface that no component in the tree implements.
class IUnmet {
public:
    virtual ~IUnmet() = default;
};

// The component the searches look for; its tag lets the clone test see that field values are
// carried over.
class ExtMarker : public engine::Component {
public:
    int tag = 0;
    ENGINE_DERIVED_FIELDS(engine::Component, tag)
};
class ExtOther : public engine::Component {};

ENGINE_COMPONENT(ExtMarker)
ENGINE_COMPONENT(ExtOther)

namespace {

/// Root ─ a ─ x ─ target        (the same name two and three levels down)
///      │   └ hidden(inactive) ─ only
///      └ b ─ target ─ leaf
class ExtensionsTest : public testing::Test {
protected:
    void SetUp() override {
        // Starts the fault count at zero, so that the check in TearDown covers this test alone.
        engine::ResetFaults();
        root = Make("Root", nullptr);
        // The order of creation is the order of siblings. Searches and hierarchy comparisons rely
        // on a coming before b.
        a = Make("a", root);
        x = Make("x", a);
        deepTarget = Make("target", x);
        hidden = Make("hidden", a);
        only = Make("only", hidden);
        hidden->SetActive(false);
        b = Make("b", root);
        target = Make("target", b);
        leaf = Make("leaf", target);
    }
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }

    static engine::Node* Make(const std::string& name, engine::Node* parent) {
        // A null parent gives an empty handle, which makes the node a root.
        return engine::Node::Create(name, engine::Handle<engine::Node>(parent)).Get();
    }

    engine::World world;
    engine::Node *root, *a, *x, *deepTarget, *hidden, *only, *b, *target, *leaf;
};

TEST_F(ExtensionsTest, PathsAncestryAndLevels) {
    EXPECT_EQ(TransformExt::GetPathInHierarchy(leaf), "Root/b/target/leaf");
    // The given ancestor is left out of the path. The node itself as ancestor therefore gives an
    // empty string, while one that is not above the node gives nullopt.
    EXPECT_EQ(TransformExt::GetPathInHierarchy(leaf, b), "target/leaf");
    EXPECT_EQ(TransformExt::GetPathInHierarchy(leaf, leaf), "");
    EXPECT_EQ(TransformExt::GetPathInHierarchy(leaf, a), std::nullopt);
    EXPECT_EQ(TransformExt::GetPathInHierarchy(nullptr), std::nullopt);
    // A node counts as its own ancestor.
    EXPECT_TRUE(TransformExt::IsAncestor(leaf, leaf));
    EXPECT_TRUE(TransformExt::IsAncestor(leaf, root));
    EXPECT_FALSE(TransformExt::IsAncestor(leaf, a));
    EXPECT_FALSE(TransformExt::IsAncestor(leaf, nullptr));
    // The second argument is the one being judged in both calls: root is an ancestor of leaf
    // above, and leaf is a descendant of b here.
    EXPECT_TRUE(TransformExt::IsDescendant(b, leaf));
    EXPECT_EQ(TransformExt::GetTopAncestor(leaf), root);
    EXPECT_EQ(TransformExt::GetTopAncestor(root), root);
    // Levels count nodes and not steps: the root is 1, and leaf is 4 by way of Root, b and target.
    // Null gives 0.
    EXPECT_EQ(TransformUtil::GetHierarchyLevel(root), 1);
    EXPECT_EQ(TransformUtil::GetHierarchyLevel(leaf), 4);
    EXPECT_EQ(TransformUtil::GetHierarchyLevel(nullptr), 0);
    engine::DestroyNow(engine::Handle<engine::Object>(leaf));
    EXPECT_EQ(TransformExt::GetPathInHierarchy(leaf), std::nullopt) << "a destroyed node counts as missing";
}

TEST_F(ExtensionsTest, DeepChildSearchIsBreadthFirstAndHonoursPathsAndActivity) {
    // The other "target" sits one level deeper but in the first branch, so a depth-first search
    // would have returned it.
    EXPECT_EQ(TransformExt::FindDeepChild(root, "target", false), target) << "the shallower match wins";
    EXPECT_EQ(TransformExt::FindDeepChild(root, "a/x/target", false), deepTarget);
    EXPECT_EQ(TransformExt::FindDeepChild(root, "b/target/leaf", false), leaf);
    EXPECT_EQ(TransformExt::FindDeepChild(root, "a/target", false), nullptr) << "a path names every step";
    EXPECT_EQ(TransformExt::FindDeepChild(root, "only", false), only);
    // The node is active itself; its inactive parent is what rules it out when only active nodes
    // are wanted.
    EXPECT_EQ(TransformExt::FindDeepChild(root, "only", true), nullptr) << "below an inactive parent";
    EXPECT_EQ(TransformExt::FindDeepChild(root, "", false), nullptr);
    EXPECT_EQ(TransformExt::FindDeepChild(root, "Root", false), nullptr) << "the node itself is not searched";
}

TEST_F(ExtensionsTest, HierarchyOrderIsADepthFirstWalk) {
    // Each parent comes before its children, and the whole branch of a before b.
    const std::vector<engine::Node*> walk{root, a, x, deepTarget, hidden, only, b, target, leaf};
    std::vector<engine::Node*> sorted{leaf, b, only, root, deepTarget, target, hidden, x, a};
    // The comparison returns a signed number, and std::sort needs a strict order, so the test is
    // below zero; equal nodes must not count as less.
    std::sort(sorted.begin(), sorted.end(), [](auto* l, auto* r) { return TransformUtil::CompareHierarchy(l, r) < 0; });
    EXPECT_EQ(sorted, walk);
    std::sort(sorted.begin(), sorted.end(),
              [](auto* l, auto* r) { return TransformUtil::CompareInvertHierarchy(l, r) < 0; });
    EXPECT_EQ(sorted, std::vector<engine::Node*>(walk.rbegin(), walk.rend()));
    EXPECT_EQ(TransformUtil::CompareHierarchy(x, x), 0);
    EXPECT_GT(TransformUtil::CompareHierarchy(leaf, b), 0) << "a child after its ancestor";
    EXPECT_LT(TransformUtil::CompareHierarchy(a, only), 0);
}

TEST_F(ExtensionsTest, ComponentSearchesLeaveTheNodeItselfOut) {
    // The root's own marker would be the first match of any downward search that included its
    // starting node.
    auto& onRoot = root->Add<ExtMarker>();
    auto& onB = b->Add<ExtMarker>();
    b->Add<ExtOther>();
    auto& onLeaf = leaf->Add<ExtMarker>();
    auto& onOnly = only->Add<ExtMarker>();

    // The only marker below a sits under the inactive node. Leaving inactive nodes out therefore
    // moves the answer on to b, and letting them in finds that marker first.
    EXPECT_EQ(TransformExt::GetComponentOfChildren<ExtMarker>(root, false), &onB) << "the second child's tree";
    EXPECT_EQ(TransformExt::GetComponentOfChildren<ExtMarker>(root, true), &onOnly);
    EXPECT_EQ(TransformExt::GetComponentsOfChildren<ExtMarker>(a, false).size(), 0u);
    EXPECT_EQ(TransformExt::GetComponentsOfChildren<ExtMarker>(root, true),
              (std::vector<ExtMarker*>{&onOnly, &onB, &onLeaf}));
    // The leaf has a marker of its own, which is skipped, and its parent has none, so the search
    // climbs to b.
    EXPECT_EQ(TransformExt::GetComponentOfParent<ExtMarker>(leaf), &onB);
    EXPECT_EQ(TransformExt::GetComponentOfParent<ExtMarker>(root), nullptr);

    // Filled with a wrong entry beforehand, to show that the call empties the list before adding
    // to it. Matches then come nearest ancestor first.
    std::vector<engine::Component*> results{&onLeaf};
    TransformExt::GetComponentsOfParent(leaf, ComponentKind::Of<ExtMarker>(), false, results);
    EXPECT_EQ(results, (std::vector<engine::Component*>{&onB, &onRoot})) << "only the asked type, the list refilled";
    EXPECT_EQ(TransformExt::GetComponentOfDirectChildren<ExtMarker>(root), &onB);
    EXPECT_EQ(TransformExt::GetComponentsOfDirectChildren<ExtMarker>(target), std::vector<ExtMarker*>{&onLeaf});
    EXPECT_EQ(ComponentExt::GetComponentOfParent<ExtMarker>(&onLeaf), &onB);
    // The cast gives the null pointer a type, so the right overload can be chosen.
    EXPECT_EQ(ComponentExt::GetComponentOfChildren<ExtMarker>(static_cast<engine::Component*>(nullptr), true), nullptr);

    // Nothing can be created for an interface without an implementation, so the answer is null and
    // the node stays empty.
    EXPECT_EQ(ScenitExt::GetOrAddComponent<IUnmet>(x), nullptr);
    EXPECT_EQ(x->ComponentCount(), 0u) << "an interface is never added";
    ExtMarker* added = ScenitExt::GetOrAddComponent<ExtMarker>(x);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ScenitExt::GetOrAddComponent<ExtMarker>(x), added);
    // The answer tells whether there was something to remove: the node holds an ExtMarker but no
    // ExtOther.
    EXPECT_TRUE(ScenitExt::RemoveComponent<ExtMarker>(x));
    EXPECT_FALSE(ScenitExt::RemoveComponent<ExtOther>(x));
}

TEST_F(ExtensionsTest, RectanglesAndLocalValues) {
    auto& parentRect = a->Add<engine::UiRect>();
    parentRect.sizeDelta = {300, 200};
    auto& rect = x->Add<engine::UiRect>();
    TransformExt::SetAlignToParentRect(&rect);
    // With the anchors stretched over the parent, sizeDelta holds the difference from the parent's
    // size: 300 - 300 = 0, and a width of 310 leaves 10.
    TransformExt::SetRectSize(&rect, 300, 200);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(0, 0));
    TransformExt::SetRectWidth(&rect, 310);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(10, 0));
    // Both anchors now meet in one point, so sizeDelta is the size itself and a height of 40 is
    // stored as 40. The width entry keeps its 10.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    TransformExt::SetRectHeight(&rect, 40);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(10, 40));
    EXPECT_EQ(TransformExt::GetRectParentSize(&rect), glm::vec2(300, 200));
    EXPECT_EQ(TransformExt::GetRectParentSize(&parentRect), glm::vec2(0, 0)) << "the root has no rectangle";

    x->SetLocalPosition({1, 2, 3});
    x->SetLocalScale({2, 2, 2});
    x->SetLocalEuler({0, 90, 0});
    // The destination comes first and the source second.
    TransformExt::CopyTransformLocalValues(leaf, x);
    EXPECT_EQ(leaf->LocalPosition(), x->LocalPosition());
    EXPECT_EQ(leaf->LocalScale(), x->LocalScale());
    EXPECT_EQ(leaf->LocalRotation(), x->LocalRotation());
    EXPECT_EQ(leaf->Find<engine::UiRect>(), nullptr) << "no rectangle is made on a plain node";

    // Both nodes have a rectangle this time, so its size is copied, while the local position (1,
    // 2, 3) of the source is not.
    auto& other = deepTarget->Add<engine::UiRect>();
    TransformExt::CopyTransformLocalValues(deepTarget, x);
    EXPECT_EQ(other.sizeDelta, rect.sizeDelta);
    EXPECT_EQ(deepTarget->LocalPosition(), glm::vec3(0)) << "a rectangle takes its place from the layout";

    // Each setter changes only the axes in its name: XY and then Z make (7, 8, 9), and the copied
    // scale (2, 2, 2) becomes (5, 2, 2).
    TransformExt::SetPositionXY(leaf, 7, 8, true);
    TransformExt::SetPositionZ(leaf, 9, true);
    EXPECT_EQ(leaf->LocalPosition(), glm::vec3(7, 8, 9));
    TransformExt::SetLocalScaleX(leaf, 5);
    EXPECT_EQ(leaf->LocalScale(), glm::vec3(5, 2, 2));
    TransformExt::ResetValues(leaf);
    EXPECT_EQ(leaf->LocalScale(), glm::vec3(1));
    EXPECT_EQ(leaf->LocalPosition(), glm::vec3(0));
}

TEST_F(ExtensionsTest, ClonesKeepLocalValuesAndAnswerTheMatchingComponent) {
    // Added before the marker, so a clone that answered with its node's first component would give
    // the wrong one.
    b->Add<ExtOther>();
    auto& marker = b->Add<ExtMarker>();
    marker.tag = 7;
    b->SetLocalPosition({1, 0, 0});
    // The copy goes under another parent but keeps the local position (1, 0, 0), not the place in
    // the world.
    ExtMarker* copy = ComponentExt::CloneScenit(&marker, a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &marker);
    EXPECT_EQ(copy->tag, 7);
    EXPECT_EQ(copy->GetNode().Parent(), a);
    EXPECT_EQ(copy->GetNode().LocalPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(ComponentExt::CloneScenit(&marker)->GetNode().Parent(), root) << "under its own parent by default";

    // With null for the name the node gets the default one, and the listed component kinds are
    // added to it.
    engine::Node* made = ScenitUtil::NewScenit(b, nullptr, {ComponentKind::Of<ExtMarker>()});
    EXPECT_EQ(made->Name(), ScenitUtil::kDefaultName);
    EXPECT_EQ(made->Parent(), b);
    EXPECT_NE(made->Find<ExtMarker>(), nullptr);
    EXPECT_EQ(ScenitUtil::CloneScenitKeepLocal(nullptr, a), nullptr);

    // Called on the deepest node, yet it is the scene of the root that changes.
    ScenitExt::DontAutoDestroy(leaf);
    EXPECT_EQ(root->GetScene(), &world.PersistentScene()) << "the whole tree is kept";
    ComponentExt::SetActive(&marker, false);
    EXPECT_FALSE(ComponentExt::IsActive(&marker, false));
    // The handle becomes empty when its node is destroyed, which the raw pointer cannot show.
    const engine::Handle<engine::Node> kept(b);
    // Given a component, the call destroys the component's whole node, but not before the frame
    // ends.
    ScenitUtil::DestroyScenit(&marker);
    EXPECT_TRUE(EngineObjectUtil::IsExist(b)) << "destroyed at the end of the frame";
    world.RunFrame(false);
    EXPECT_FALSE(kept);

    EXPECT_EQ(EngineObjectExt::GetScenit(copy), &copy->GetNode());
    EXPECT_EQ(EngineObjectExt::GetTransform(root), root);
    // Unlike DestroyScenit, DestroyNow takes effect at once, so the checks below need no frame.
    engine::DestroyNow(engine::Handle<engine::Object>(x));
    EXPECT_FALSE(EngineObjectUtil::IsExist(x));
    EXPECT_TRUE(EngineObjectUtil::IsNotExist(x));
    EXPECT_EQ(EngineObjectExt::GetTransform(x), nullptr);
}

}  // namespace
}  // namespace Qv::RDCenter
