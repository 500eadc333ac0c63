#pragma once

#include <functional>

#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"

/// The base of every game panel: runs its opener's "shown" callback when the view opens, and tells a global observer
/// of every close.
class UIPanelViewBase : public Qv::RDCenter::Vista::UIViewBase {
public:
    /// Told of every panel close, unless the application is quitting; empty unless some code sets it.
    static inline std::function<void(UIPanelViewBase&)> OnPanelViewClose;

    /// Runs `OnShowed` of the window's record "_" and leaves it in place. Derived panels call it first.
    void OnViewOpen() override;
    /// Tells `OnPanelViewClose`. Derived panels call it first.
    void OnViewClose() override;
};
