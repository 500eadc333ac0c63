/*
 * Keeps behaviours in insertion order in a chain owned from front to back: `rootNode` holds the
 * first node and `next` the one after, while `last` and `endNode` are plain pointers that own
 * nothing. Adding, removing and clearing must keep `count`, `rootNode` and `endNode` in step. The
 * getters check `count` first and then walk from the root through `At`.
 */
#include "framework/game/CustList.h"

#include "engine/core/Log.h"

namespace Qv::RDCenter {

bool CustList::Holds(const Node& node, const engine::Handle<engine::Behaviour>& target) {
    return node.target.Get() == target.Get();
}

void CustList::Add(engine::Handle<engine::Behaviour> target) {
    if (count < 0) {
        engine::LogError("CustList count<0");
        return;
    }
    auto node = std::make_shared<Node>();
    node->target = target;
    if (count == 0) {
        rootNode = node;
        endNode = node.get();
        count = 1;
        return;
    }
    // `last` takes the old end, so it must be set before `endNode` moves on.
    node->last = endNode;
    endNode->next = node;
    endNode = node.get();
    ++count;
}

void CustList::Remove(engine::Handle<engine::Behaviour> target) {
    if (!rootNode) return;
    if (Holds(*rootNode, target)) {
        rootNode = rootNode->next;
        if (rootNode)
            rootNode->last = nullptr;
        else
            endNode = nullptr;
        --count;
        return;
    }
    RemoveLoop(target, rootNode->next.get());
}

void CustList::RemoveLoop(const engine::Handle<engine::Behaviour>& target, Node* node) {
    while (node && !Holds(*node, target)) node = node->next.get();
    if (!node) return;
    Node* before = node->last;
    if (!before) {
        engine::LogError("CustList错误Remove，第一个已经处理");
        return;
    }
    if (node->next) {
        // The back link is mended first, because the assignment after it can free `node`.
        node->next->last = before;
        before->next = node->next;  // drops the found node
    } else {
        // `endNode` steps back before the reset below lets go of the node it points to.
        if (node == endNode)
            endNode = before;
        else
            engine::LogError("未知异常非结尾节点没有下一个");
        before->next.reset();
    }
    --count;
}

void CustList::Clear(bool /*callGC*/) {
    count = 0;
    endNode = nullptr;
    rootNode.reset();
}

engine::Behaviour* CustList::At(int index) const {
    Node* node = rootNode.get();
    // The walk stops at the end of the chain, so index 2 in a list of two gives null.
    for (int i = 0; node && i < index; ++i) node = node->next.get();
    return node ? node->target.Get() : nullptr;
}

engine::Behaviour* CustList::Get0() const {
    if (count == 0 || !rootNode) {
        engine::LogError("CustList长度为0");
        return nullptr;
    }
    return At(0);
}

engine::Behaviour* CustList::Get1() const {
    if (count < 2) {
        engine::LogError("CustList 索引超出范围");
        return nullptr;
    }
    return At(1);
}

engine::Behaviour* CustList::Get2() const {
    if (count < 3) {
        engine::LogError("CustList 索引超出范围");
        return nullptr;
    }
    return At(2);
}

}  // namespace Qv::RDCenter
