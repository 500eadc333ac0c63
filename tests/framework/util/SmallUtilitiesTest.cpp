/*
 * Gathers short tests of unrelated helpers: cloned event arguments, priority converters, shader
 * property numbers, editor helpers and storage keys. Each test stands by itself; the editor test
 * is the only one that needs a world, and it also listens to the log to see what was reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "framework/collections/EventArgs.h"
#include "framework/collections/LimitedPriorityQueue.h"
#include "framework/extensions/InEditorUtil.h"
#include "framework/render/ShaderUtil.h"
#include "storage/UserDataManager.h"
#include "storage/demo/StorageKeys.h"

namespace Qv::RDCenter {
namespace {

TEST(EventArgsTest, AShallowCloneSharesWhatTheArgumentPointsAt) {
    auto shared = std::make_shared<std::vector<int>>(std::vector<int>{1});
    EventArgs_object args;
    args.arg = shared;
    std::unique_ptr<IShallowCloneable> clone = args.ShallowClone();
    auto* copy = dynamic_cast<EventArgs_object*>(clone.get());
    ASSERT_NE(copy, nullptr) << "a clone is of the same kind";
    // Taking the value out of the any throws if the type doesn't match, so this line also checks
    // that the clone holds the same kind of pointer.
    auto held = std::any_cast<std::shared_ptr<std::vector<int>>>(copy->arg);
    EXPECT_EQ(held, shared) << "the argument is shared, not copied";
    // Puts a new value into the original's own slot. The clone has its own slot and still holds
    // the vector pointer, though both pointed at one vector before.
    args.arg = 5;
    EXPECT_TRUE(copy->arg.has_value() && copy->arg.type() == typeid(std::shared_ptr<std::vector<int>>))
        << "changing the original afterwards leaves the clone";

    EventArgs_TObject<std::string> typed;
    typed.arg = "key";
    std::unique_ptr<IShallowCloneable> typedClone = typed.ShallowClone();
    typed.arg = "changed";
    // The cast to a reference throws if the clone is of another kind, so no null check is needed.
    EXPECT_EQ(dynamic_cast<EventArgs_TObject<std::string>&>(*typedClone).arg, "key");
}

/// Priorities as whole numbers, the greatest served first, in as many levels as asked.
class GreatestFirst : public IPriorityConverter<int> {
public:
    explicit GreatestFirst(int levels) : levels_(levels) {}
    // Level 0 is served first, so the order is turned round: with 5 levels, priority 4 becomes
    // level 0 and priority 0 becomes level 4.
    int Convert(int priority) const override { return levels_ - 1 - priority; }
    int PriorityCount() const override { return levels_; }

private:
    int levels_;
};

TEST(PriorityConverterTest, AnyConverterSetsTheLevelsAndTheirOrder) {
    LimitedPriorityQueue<int, int> queue(std::make_shared<GreatestFirst>(5));
    const int priorities[] = {0, 4, 2, 4, 1};
    // Items 10 to 14 get the priorities 0, 4, 2, 4, 1. 11 and 13 share the top level and leave in
    // the order they came, followed by 12, 14 and 10.
    for (int i = 0; i < 5; ++i) queue.Enqueue(10 + i, priorities[i]);
    std::vector<int> served;
    // Dequeue returns false once the queue is empty, which ends the loop before item is used
    // again.
    for (int item; queue.Dequeue(item);) served.push_back(item);
    EXPECT_EQ(served, (std::vector<int>{11, 13, 12, 14, 10})) << "highest level first, first in first out within";
    // Priority 5 converts to level 5 - 1 - 5 = -1, outside the range 0 to 4.
    EXPECT_THROW(queue.Enqueue(1, 5), std::out_of_range) << "a level the converter does not have";
}

TEST(ShaderUtilTest, TheColourNumberIsTheEnginesColourProperty) {
    EXPECT_EQ(ShaderUtil::ID_Color, engine::ShaderProperties::kColor);
    // The constant must equal the number looked up by name, or values set through one would not be
    // found through the other.
    EXPECT_EQ(ShaderUtil::ID_Color, engine::ShaderProperties::PropertyToID("_Color"));
    EXPECT_NE(ShaderUtil::ID_Color, engine::ShaderProperties::PropertyToID("_MainTex"));
}

// Adds nothing to its base; it only has to be a distinct type that can be attached and found
// again.
class Marker : public engine::Behaviour {};

TEST(InEditorUtilTest, NotificationsReachTheLogAndObjectsAreMadePlain) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    const int listener = engine::AddLogListener(
        [&](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    InEditorUtil::ShowNotification("saved", "Inspector", LogType::Warning);
    InEditorUtil::ShowNotification("broken", "Inspector", LogType::Exception);
    // Without a log type nothing is written, hence two lines for three calls.
    InEditorUtil::ShowNotification("quiet", "Inspector", std::nullopt);
    // The listener refers to the local list, so it must be gone before that list is.
    engine::RemoveLogListener(listener);
    EXPECT_EQ(lines, (std::vector<std::pair<engine::LogLevel, std::string>>{{engine::LogLevel::Warning, "saved"},
                                                                            {engine::LogLevel::Error, "broken"}}));
    EXPECT_EQ(InEditorUtil::WindowNameToTypeName("Scene View"), "Scene View");
    EXPECT_EQ(InEditorUtil::FindEditorType("Scene View"), nullptr);

    engine::World world;
    auto parent = engine::Node::Create("parent");
    // Moved off the origin on purpose: a child that kept its world position would end up at (-5,
    // 0, 0) locally, not at 0.
    parent->SetLocalPosition({5, 0, 0});
    engine::Node* made = InEditorUtil::CreateScenit("made", parent.Get(), {ComponentKind::Of<Marker>()});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), parent.Get());
    EXPECT_EQ(made->LocalPosition(), glm::vec3(0)) << "placed by its local values";
    EXPECT_NE(made->Find<Marker>(), nullptr);
    engine::Node* loose = InEditorUtil::CreateScenit("loose", {});
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Parent(), nullptr);
}

TEST(StorageKeysTest, TheSharedKeysAreThoseThePlayersRecordsWrite) {
    // Compares the characters, not the pointers. If the two spellings drifted apart, a record
    // saved under one key would not be found under the other.
    EXPECT_STREQ(StorageKeys::SAVEKEY_SdkAdultInfo, UserDataManager::SAVEKEY_SdkAdultInfo);
    EXPECT_STREQ(StorageKeys::SAVEKEY_realAuthStatus, UserDataManager::SAVEKEY_realAuthStatus);
}

}  // namespace
}  // namespace Qv::RDCenter
