#pragma once

#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// How the card collection works: where cards come from, upgrading, gems and the score chests.
class CodexDescriptiondPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn)

    void OnViewOpen() override;
    void OnViewClose() override;
};

}  // namespace Tandu::Cards
