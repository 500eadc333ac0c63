#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace Qv::RDCenter::Vista {

class UILayer;
class UIRoot;
class UIViewBase;
class UIWindow;

/// The one way the game opens, finds and closes panels: by asset key, on the layers of the live root.
class QvVista {
public:
    /// The names of the root's layers.
    struct LayerName {
        static constexpr const char* Bottom = "Bottom";
        static constexpr const char* Normal = "Normal";
        static constexpr const char* Top = "Top";
        static constexpr const char* Tutorial = "Tutorial";
        static constexpr const char* Tip = "Tip";
    };
    /// An absent layer: the key's configured layer, then the default one.
    using Layer = std::optional<std::string>;

    /// A new window for the key, on top of its layer; its view attaches on the root's next update.
    static UIWindow* OpenPanelUIWindow(const std::string& assetKey, const Layer& layer = std::nullopt);
    static UIWindow* OpenPanelUIWindow(engine::Node& templateObject, const Layer& layer = std::nullopt);
    /// The newest open window of the key brought back on top, or a new one.
    static UIWindow* GetOrOpenPanelUIWindow(const std::string& assetKey, const Layer& layer = std::nullopt);
    /// Index 0 is the oldest window of the key, -1 the newest. An absent layer falls back to every layer.
    static UIWindow* GetPanelUIWindow(const std::string& assetKey, int index = -1, const Layer& layer = std::nullopt);
    static std::optional<std::vector<UIWindow*>> GetPanelUIWindowList(const std::string& assetKey,
                                                                      const Layer& layer = std::nullopt);
    static void ClosePanelUIWindow(const std::string& assetKey, int index = -1, const Layer& layer = std::nullopt);

    static UIWindow* OpenChildUIWindow(const std::string& assetKey, UIWindow* panelUIWindow,
                                       engine::Node* parentNode = nullptr);
    static UIWindow* GetChildUIWindow(const std::string& assetKey, UIWindow* panelUIWindow, int index = 0);
    static void CloseChildUIWindow(const std::string& assetKey, UIWindow* panelUIWindow, int index = 0);

    static UILayer* GetUILayerForPanel(UIRoot* uiRoot, const Layer& layer, const std::string& assetKey);
    static bool TryGetUIWindowOrUIView(engine::Node& object, UIWindow*& uiWindow, UIViewBase*& uiViewBase);
};

}  // namespace Qv::RDCenter::Vista
