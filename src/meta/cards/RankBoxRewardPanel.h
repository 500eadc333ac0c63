#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "meta/cards/CardPanels.h"
#include "shell/modules/ReturnMainShowData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// One item of a chest that is yet to be won: its icon, its count, and a plus sign before the next item of its row.
/// Its texts are copies of the panel's templates that hang outside the grid, over the bubble, and are placed at the
/// item once the grid has laid it out.
class RankBoxRewardItem : public engine::Behaviour {
public:
    engine::Handle<engine::Image> Icon;
    engine::Handle<engine::Node> ItemCountBg;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, Icon, ItemCountBg)

    /// Only the first call on an item takes effect: it keeps `atlas`, the sprite folder of its icons, and copies the
    /// three text templates under `parent`.
    void InitItem(const std::string& atlas, const engine::Text* levelItemCountTmp, const engine::Text* itemCountTmp,
                  const engine::Text* plusTmp, engine::Node& parent);
    void SetRankBoxRewardItemData(const ItemData& item, bool isShowPlus);
    void HideItem();

    /// Where each text stands from the item's centre: the count under the icon, the level count on its badge, the
    /// plus sign at the item's right edge.
    static constexpr glm::vec2 kCountOffset{0, -36};
    static constexpr glm::vec2 kLevelCountOffset{36, -35};
    static constexpr glm::vec2 kPlusOffset{56, 6};

    engine::Handle<engine::Text> LevelItemCountTmp;
    engine::Handle<engine::Text> ItemCountTmp;
    engine::Handle<engine::Text> PlusTmp;

private:
    engine::Routine PlaceTexts();

    engine::Handle<engine::Node> parent;
    std::string spriteAtlas = kItemAtlas;
};

/// A bubble beside a chest button listing what the chest holds; it opens upwards from a button low on the screen.
class RankBoxRewardPanel : public UIPanelViewBase {
public:
    /// What the panel is opened with: the chest's contents and the world position of its button.
    using Contents = std::pair<Game::ItemList, glm::vec3>;
    /// A button this low in the panel, or lower, opens the bubble upwards.
    static constexpr float kUpwardsBelow = -315;

    engine::Handle<UIButton> CloseBtn;
    engine::Handle<engine::UiRect> Content;
    engine::Handle<engine::UiRect> BgRectTransform;
    engine::Handle<engine::CellGridLayout> GridLayoutGroup;
    engine::Handle<engine::UiRect> GridLayoutGroupRectTransform;
    /// Templates of an item's texts: its count, its level count and the plus sign after it.
    engine::Handle<engine::Text> CountTmp;
    engine::Handle<engine::Text> ItemCountTmp;
    engine::Handle<engine::Text> PlushTmp;
    engine::Handle<engine::Node> RankBoxRewardItemObject;
    engine::Handle<engine::UiGroup> CanvasGroup;
    /// The sprite folder of the contents' icons.
    std::string SpriteAtlas = kItemAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, Content, BgRectTransform, GridLayoutGroup,
                          GridLayoutGroupRectTransform, CountTmp, ItemCountTmp, PlushTmp, RankBoxRewardItemObject,
                          SpriteAtlas, CanvasGroup)

    void OnViewOpen() override;
    void OnViewClose() override;

    /// Whether an item is followed by a plus sign: not the last, and not at the end of its row.
    static bool ShowsPlus(int index, int count, int columns);

private:
    engine::Routine ShowWhenLaidOut();

    std::vector<engine::Handle<RankBoxRewardItem>> showRankBoxRewardList;
};

}  // namespace Tandu::Cards
