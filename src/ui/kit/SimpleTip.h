#pragma once

#include <string>

#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/TxtTip.h"

/// The toast: one short message over everything for a few seconds of real time.
class SimpleTip : public UIPanelViewBase {
public:
    engine::Handle<TxtTip> _TxtTip;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, _TxtTip)

    /// Shows `msg` once the toast's view exists. While a toast shows, its window is open and its view has opened, so
    /// a later message is stored but never shown.
    static void ShowTip(std::string msg, float duration = 3.0f);
};
