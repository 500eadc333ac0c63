/*
 * Turns asset keys and template nodes into window operations on the live UIRoot, keeping no state
 * of its own. Opening a panel resolves a layer first and then hands over to the root, while
 * getting and closing a panel share the lookup in GetPanelUIWindow. Child windows skip the layers
 * and use another window as their container. Without a live root, opening and finding return
 * nothing and closing does nothing.
 */
#include "ui/vista/QvVista.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/UIWindowContainer.h"

namespace Qv::RDCenter::Vista {

namespace {

UILayer* LayerOrLog(UIRoot* root, const QvVista::Layer& layer, const std::string& assetKey) {
    UILayer* found = QvVista::GetUILayerForPanel(root, layer, assetKey);
    if (!found) {
        // The message carries the layer the caller asked for, so its name is empty when the
        // configured or default layer was the one not found.
        engine::LogError("Miss UILayer with Name:{} to Open Panel UIWindow:{}", layer.value_or(""), assetKey);
    }
    return found;
}

}  // namespace

UILayer* QvVista::GetUILayerForPanel(UIRoot* uiRoot, const Layer& layer, const std::string& assetKey) {
    if (!uiRoot) return nullptr;
    std::string name = layer.value_or("");
    // An empty string counts as no layer here, whereas GetPanelUIWindow widens its search only for
    // an absent optional.
    if (name.empty()) {
        const UIViewConfig* config = nullptr;
        if (uiRoot->TryGetUIViewConfig(assetKey, config)) name = config->LayerName;
    }
    // Covers both a key without a config and a config that names no layer.
    if (name.empty()) name = uiRoot->m_DefaultOpenLayerName;
    return uiRoot->GetUILayer(name);
}

UIWindow* QvVista::OpenPanelUIWindow(const std::string& assetKey, const Layer& layer) {
    UIRoot* root = UIRoot::Instance();
    if (!root) return nullptr;
    UILayer* target = LayerOrLog(root, layer, assetKey);
    return target ? root->OpenUIWindow(assetKey, target, nullptr) : nullptr;
}

UIWindow* QvVista::OpenPanelUIWindow(engine::Node& templateObject, const Layer& layer) {
    UIRoot* root = UIRoot::Instance();
    UIWindow* templateWindow = nullptr;
    UIViewBase* view = nullptr;
    // A window template without a view among its children is refused too, because the key is taken
    // from the view.
    if (!root || !TryGetUIWindowOrUIView(templateObject, templateWindow, view) || !view) return nullptr;
    const std::string key = view->assetKey().empty() ? view->GetNode().Name() : view->assetKey();
    UILayer* target = LayerOrLog(root, layer, key);
    if (!target) return nullptr;
    UIWindow* window = nullptr;
    if (templateWindow) {
        // The window is cloned under the template's own parent; the target layer comes into play
        // only in DoOpenUIWindow.
        engine::Handle<engine::Node> copy =
            engine::Clone(templateWindow->GetNode(), templateWindow->GetNode().ParentHandle());
        copy->SetActive(true);
        window = copy->Find<UIWindow>();
        window->Init(key, "");
        // Stops at the first child that yields a view, so later ones are not considered.
        for (std::size_t i = 0; i < copy->ChildCount() && !window->_nativeView; ++i) {
            window->_nativeView = copy->Child(i).Find<UIViewBase>();
        }
    } else {
        window = root->NewUIWindowForAssetKey(key, target->GetNode(), true);
        if (!window) return nullptr;
        // There is no window to copy in this branch, so a new one is made for the key and given
        // the template view's node by handle.
        window->_userViewTemplate = view->NodeHandle();
    }
    return root->DoOpenUIWindow(window, target) ? window : nullptr;
}

UIWindow* QvVista::GetOrOpenPanelUIWindow(const std::string& assetKey, const Layer& layer) {
    UIRoot* root = UIRoot::Instance();
    if (!root) return nullptr;
    // With no layer given this looks through every layer, so a window open elsewhere is reused
    // instead of a second one being opened.
    UIWindow* window = GetPanelUIWindow(assetKey, -1, layer);
    if (!window) return OpenPanelUIWindow(assetKey, layer);
    // The window found may be waiting for a delayed close, which would otherwise still take it
    // away after it was handed back. Input is then switched on again for both the window and its
    // view.
    root->CancelDelayCloseUIWindow(window);
    window->setRaycasting(true);
    UIViewBase* view = window->viewBehaviour();
    if (view) {
        if (engine::UiGroup* group = view->raycaster()) group->blocksRaycasts = true;
    }
    window->setWindowIndex(-1);
    if (view) view->TryAnimateOpenUI();
    return window;
}

UIWindow* QvVista::GetPanelUIWindow(const std::string& assetKey, int index, const Layer& layer) {
    UIRoot* root = UIRoot::Instance();
    if (!root) return nullptr;
    UIWindow* found = root->GetUIWindowInLayer(assetKey, index, layer);
    // Runs only when the caller named no layer; a named layer without a match gives null.
    if (!found && !layer) found = root->GetUIWindowInLayer(assetKey, index, "*");
    return found;
}

std::optional<std::vector<UIWindow*>> QvVista::GetPanelUIWindowList(const std::string& assetKey, const Layer& layer) {
    UIRoot* root = UIRoot::Instance();
    if (!root) return std::nullopt;
    return root->GetUIWindowListInLayer(assetKey, layer);
}

void QvVista::ClosePanelUIWindow(const std::string& assetKey, int index, const Layer& layer) {
    UIRoot* root = UIRoot::Instance();
    if (!root) return;
    // Closes at most one window per call, by default the newest of the key.
    if (UIWindow* window = GetPanelUIWindow(assetKey, index, layer)) root->CloseUIWindow(window);
}

UIWindow* QvVista::OpenChildUIWindow(const std::string& assetKey, UIWindow* panelUIWindow, engine::Node* parentNode) {
    UIRoot* root = UIRoot::Instance();
    if (!root || !panelUIWindow) return nullptr;
    return root->OpenUIWindow(assetKey, panelUIWindow, parentNode);
}

UIWindow* QvVista::GetChildUIWindow(const std::string& assetKey, UIWindow* panelUIWindow, int index) {
    if (!UIRoot::Instance() || !panelUIWindow) return nullptr;
    return panelUIWindow->GetWindowContainer().GetWindow(assetKey, index);
}

void QvVista::CloseChildUIWindow(const std::string& assetKey, UIWindow* panelUIWindow, int index) {
    UIRoot* root = UIRoot::Instance();
    if (!root) return;
    if (UIWindow* window = GetChildUIWindow(assetKey, panelUIWindow, index)) root->CloseUIWindow(window);
}

bool QvVista::TryGetUIWindowOrUIView(engine::Node& object, UIWindow*& uiWindow, UIViewBase*& uiViewBase) {
    uiWindow = object.Find<UIWindow>();
    uiViewBase = nullptr;
    if (uiWindow) {
        for (std::size_t i = 0; i < object.ChildCount() && !uiViewBase; ++i) {
            uiViewBase = object.Child(i).Find<UIViewBase>();
        }
        // True even when no child has a view, so callers must check the view separately.
        return true;
    }
    uiViewBase = object.Find<UIViewBase>();
    if (!uiViewBase) return false;
    // For a view only the direct parent is asked, so the window may be null although the result is
    // true.
    uiWindow = object.Parent() ? object.Parent()->Find<UIWindow>() : nullptr;
    return true;
}

}  // namespace Qv::RDCenter::Vista
