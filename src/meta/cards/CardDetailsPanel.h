#pragma once

#include "meta/cards/CardItem.h"
#include "meta/cards/CardPanels.h"

#include <vector>

#include "engine/ui/Text.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// One toy's cards: its best owned card large, the others small, and the ways to upgrade and to decompose them.
class CardDetailsPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> UpdateBtn;
    engine::Handle<UIButton> TransformBtn;
    engine::Handle<CardItem> HeightCardItem;
    std::vector<engine::Handle<CardItem>> CardItemList;
    engine::Handle<engine::Text> TitleTmp;
    /// The sprite folders of the panel's own pictures and of the cards'.
    std::string UISpriteAtlas = kCardAtlas;
    std::string IconSpriteAtlas = kCardAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, UpdateBtn, TransformBtn, HeightCardItem, CardItemList, TitleTmp,
                          UISpriteAtlas, IconSpriteAtlas)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    int modelId = 0;
};

}  // namespace Tandu::Cards
