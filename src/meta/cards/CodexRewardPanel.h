#pragma once

#include "meta/cards/CardPanels.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "shell/modules/CodexModule.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// What an upgrade, a chosen card or a decomposition gained: the new cards in a row, a block or a scrolling grid, or
/// the gems.
class CodexRewardPanel : public UIPanelViewBase {
public:
    static constexpr std::string_view kCardKey = "CardUpgrade";
    static constexpr std::string_view kGemKey = "CardTransform";
    static constexpr int kRowMost = 4;
    static constexpr int kBlockMost = 8;

    engine::Handle<UIButton> CloseBtn;
    engine::Handle<engine::Node> Card;
    engine::Handle<engine::Node> Gem;
    engine::Handle<engine::Node> HorizontalLayoutGroup;
    engine::Handle<engine::Node> GridLayoutGroup;
    engine::Handle<engine::RecyclingList> grid;
    engine::Handle<engine::Node> ShowCardItemObject;
    engine::Handle<engine::Text> GemCount;
    /// The sprite folders of the panel's own pictures and of the cards'.
    std::string UISpriteAtlas = kCardAtlas;
    std::string IconSpriteAtlas = kCardAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, Card, Gem, HorizontalLayoutGroup, GridLayoutGroup, grid,
                          ShowCardItemObject, GemCount, UISpriteAtlas, IconSpriteAtlas)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void setItemShowData(int type);
    void OnGetItemByRowColumn(int index, engine::Node& cell);
    void Fill(engine::Node& cell, const std::shared_ptr<ShowCardData>& card);

    Game::CodexModule::CardList list;
    std::vector<engine::Handle<engine::Node>> copies;
    engine::ListenerId bindListener{};
};

}  // namespace Tandu::Cards
