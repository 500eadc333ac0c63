/*
 * Checks how the message bus subscribes, removes and delivers handlers. The bus is one shared
 * instance, so the fixture disposes of it after every test, and the handlers append to a list or
 * raise a counter that the test reads after dispatching. Delivery is expected to have finished
 * when DispatchMsg returns. The harder cases change the subscriptions in the middle of a delivery
 * or destroy the object that a handler is bound to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "framework/events/SimpleEventManager.h"

namespace Qv::RDCenter {
namespace {

/// Records the messages it receives under its tag.
struct Listener {
    std::string tag;
    std::vector<std::string>* seen;
    void Handle(const std::any& parameter) {
        // The pointer form of any_cast gives null for an empty or differently typed argument and
        // does not throw. The type must match exactly, which is why the tests send std::string and
        // not a bare literal.
        const auto* text = std::any_cast<std::string>(&parameter);
        seen->push_back(tag + (text ? ":" + *text : ""));
    }
};

class SimpleEventManagerTest : public testing::Test {
protected:
    // Handlers are bound to objects local to a test, so they must not stay subscribed for the next
    // one.
    void TearDown() override { bus.Dispose(); }
    SimpleEventManager& bus = SimpleEventManager::instance();
    std::vector<std::string> seen;
};

TEST_F(SimpleEventManagerTest, DuplicatesAreCalledTwiceAndOffRemovesOne) {
    // A message without subscribers is sent first and must simply do nothing.
    bus.DispatchMsg(MessageType::GAME_START);
    Listener a{"a", &seen};
    const auto handler = MessageCallback::Bind(&a, &Listener::Handle);
    bus.On(MessageType::GAME_SHOWTIP, handler);
    bus.On(MessageType::GAME_SHOWTIP, handler);
    bus.DispatchMsg(MessageType::GAME_SHOWTIP, std::string("hi"));
    EXPECT_EQ(seen, (std::vector<std::string>{"a:hi", "a:hi"}));
    seen.clear();
    // A freshly bound callback removes the earlier one, so callbacks are equal when object and
    // method are. Of the two subscriptions one goes and one stays.
    bus.Off(MessageType::GAME_SHOWTIP, MessageCallback::Bind(&a, &Listener::Handle));
    // The handler was not subscribed to this message, so the call must leave its other
    // subscription alone.
    bus.Off(MessageType::GAME_STOP, handler);
    bus.DispatchMsg(MessageType::GAME_SHOWTIP);
    EXPECT_EQ(seen, (std::vector<std::string>{"a"})) << "a message without argument still arrives";
}

/// Unsubscribes another listener while a message is being delivered.
struct Remover {
    SimpleEventManager* bus;
    MessageCallback victim;
    void Handle(const std::any&) { bus->Off(MessageType::GAME_SHOWTIP, victim); }
};

TEST_F(SimpleEventManagerTest, ChangesDuringADispatchApplyFromTheNextOne) {
    Listener b{"b", &seen};
    const auto victim = MessageCallback::Bind(&b, &Listener::Handle);
    Remover remover{&bus, victim};
    // The remover has to be subscribed first: the victim is then still waiting for message 1 when
    // it is taken off. It receives that one but not message 2, hence the single "b:1".
    bus.On(MessageType::GAME_SHOWTIP, MessageCallback::Bind(&remover, &Remover::Handle));
    bus.On(MessageType::GAME_SHOWTIP, victim);
    bus.DispatchMsg(MessageType::GAME_SHOWTIP, std::string("1"));
    bus.DispatchMsg(MessageType::GAME_SHOWTIP, std::string("2"));
    EXPECT_EQ(seen, (std::vector<std::string>{"b:1"}));
}

/// A behaviour that listens to the bus.
class ListeningBehaviour : public engine::Behaviour {
public:
    int calls = 0;
    void Handle(const std::any&) { ++calls; }
};

TEST_F(SimpleEventManagerTest, HandlerOfADestroyedObjectIsSkipped) {
    engine::World world;
    engine::Handle<engine::Node> node = engine::Node::Create("listener");
    ListeningBehaviour& listener = node->Add<ListeningBehaviour>();
    bus.On(MessageType::GAME_SHOW_WAITING, MessageCallback::Bind(&listener, &ListeningBehaviour::Handle));
    bus.DispatchMsg(MessageType::GAME_SHOW_WAITING);
    EXPECT_EQ(listener.calls, 1);
    // The node is destroyed without unsubscribing its behaviour, so the bus itself must notice
    // that the target is gone. The count staying at 1 shows the handler was not run.
    engine::DestroyNow(node);
    bus.DispatchMsg(MessageType::GAME_SHOW_WAITING);
    EXPECT_EQ(listener.calls, 1);
}

}  // namespace
}  // namespace Qv::RDCenter
