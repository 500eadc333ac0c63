#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter {

/// A doubly linked list of behaviours with direct reads of its first three entries.
class CustList {
public:
    struct Node {
        engine::Handle<engine::Behaviour> target;
        std::shared_ptr<Node> next;
        Node* last = nullptr;
    };

    void Add(engine::Handle<engine::Behaviour> target);
    /// Removes the first entry that holds `target`; a destroyed behaviour matches an empty handle.
    void Remove(engine::Handle<engine::Behaviour> target);
    /// `callGC` asks for an immediate collection, which has nothing to collect here.
    void Clear(bool callGC = false);

    engine::Behaviour* Get0() const;
    engine::Behaviour* Get1() const;
    engine::Behaviour* Get2() const;

    int count = 0;
    Node* endNode = nullptr;
    std::shared_ptr<Node> rootNode;

private:
    static bool Holds(const Node& node, const engine::Handle<engine::Behaviour>& target);
    void RemoveLoop(const engine::Handle<engine::Behaviour>& target, Node* node);
    engine::Behaviour* At(int index) const;
};

}  // namespace Qv::RDCenter
