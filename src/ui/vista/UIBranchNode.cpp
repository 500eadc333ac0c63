/*
 * Links a layer or window to its place in the window tree and hands its base sorting order down.
 * Parent, layer and root are looked up on first request and cached until Release drops them. A
 * changed order goes to the node's own canvas and then to the child windows through the container.
 */
#include "ui/vista/UIBranchNode.h"

#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/UIWindowContainer.h"

namespace Qv::RDCenter::Vista {

// Constructor and destructor are defined here, where UIWindowContainer is a complete type, as the
// unique_ptr to it needs.
UIBranchNode::UIBranchNode() = default;
UIBranchNode::~UIBranchNode() = default;

UIRoot* UIBranchNode::uiRoot() {
    if (!_uiRoot) {
        UILayer* layer = uiLayer();
        // A layer finds itself as its own layer; asking it again would recurse without end, so it
        // searches its parents instead.
        if (layer && layer != this) {
            _uiRoot = layer->uiRoot();
        } else {
            _uiRoot = GetNode().FindInParents<UIRoot>();
        }
    }
    return _uiRoot.Get();
}

UILayer* UIBranchNode::uiLayer() {
    if (!_uiLayer) {
        for (UIBranchNode* node = this; node; node = node->parentBranchNode()) {
            if (auto* layer = dynamic_cast<UILayer*>(node)) {
                _uiLayer = layer;
                break;
            }
        }
        if (!_uiLayer) _uiLayer = GetNode().FindInParents<UILayer>();
    }
    return _uiLayer.Get();
}

UIBranchNode* UIBranchNode::parentBranchNode() {
    if (!_parentBranchNode && GetNode().Parent()) {
        _parentBranchNode = GetNode().Parent()->FindInParents<UIBranchNode>();
    }
    return _parentBranchNode.Get();
}

void UIBranchNode::setSortOrderBase(int value) {
    // An equal value is not passed on, so setting 0 on a new node touches neither canvas nor
    // children.
    if (value == _sortOrderBase) return;
    _sortOrderBase = value;
    onSortOrderBaseChanged(value);
}

void UIBranchNode::onSortOrderBaseChanged(int sortingOrder) {
    if (engine::UiCanvas* own = canvas()) own->sortingOrder = sortingOrder;
    if (_windowContainer) _windowContainer->notifyChildrenSortOrderBaseChanged(sortingOrder);
}

UIWindowContainer& UIBranchNode::GetWindowContainer() {
    if (!_windowContainer) {
        _windowContainer = std::make_unique<UIWindowContainer>();
        _windowContainer->Init(*this);
    }
    return *_windowContainer;
}

void UIBranchNode::Init() {
    if (_initPhase != 0) return;
    // A container made by this call has already been initialised once inside GetWindowContainer,
    // so its Init must bear a repeat.
    GetWindowContainer().Init(*this);
    _initPhase = 1;
}

void UIBranchNode::Release() {
    onChildWindowOpen.Clear();
    onChildWindowClose.Clear();
    if (_windowContainer) _windowContainer->Release();
    // Back at phase 0, the node can be initialised again; the container object itself is kept.
    _initPhase = 0;
    _uiLayer = nullptr;
    _uiRoot = nullptr;
    _parentBranchNode = nullptr;
}

void UIBranchNode::OnDestroy() {
    Release();
}

bool UIBranchNode::IsRootCanvas(const engine::UiCanvas* candidate) {
    if (!candidate) return false;
    if (UIRoot* root = uiRoot(); root && root->canvas()) return candidate == root->canvas();
    const engine::UiCanvas* outermost = nullptr;
    for (UIBranchNode* node = this; node; node = node->parentBranchNode()) {
        if (auto* window = dynamic_cast<UIWindow*>(node); window && window->viewCanvas()) {
            outermost = window->viewCanvas();
        }
        // Nodes further up overwrite the result, so the outermost canvas wins; within one window
        // its own canvas goes before its view canvas.
        if (node->canvas()) outermost = node->canvas();
    }
    if (outermost) return candidate == outermost;
    // With no canvas on the way up, a candidate at or below this node counts as the root.
    for (const engine::Node* at = &candidate->GetNode(); at; at = at->Parent()) {
        if (at == &GetNode()) return true;
    }
    return false;
}

}  // namespace Qv::RDCenter::Vista
