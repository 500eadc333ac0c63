#pragma once

#include <array>

#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "meta/cards/CardPanels.h"
#include "shell/modules/ReturnMainShowData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// One chest look: the skin that the chest skeleton's body and lid bones wear, cut at the lid's seam.
struct ChestTrellis {
    std::string skin;
    ENGINE_FIELDS(skin)
};

/// A won chest: it drops or grows in from where its icon sat, opens at a tap and lets its contents burst out; the
/// next tap hands them to the reward show.
class BoxRewardPanel : public UIPanelViewBase {
public:
    /// What the panel is opened with: the chest, where its icon sat and at what scale (both zero for none).
    using Show = std::tuple<Game::ReturnMainShowBoxData, glm::vec3, glm::vec3>;
    static constexpr int kFirstChest = 1001;
    static constexpr int kMostItems = 8;

    engine::Handle<UIButton> ConfirmBtn;
    engine::Handle<engine::UiRect> PanelRectTransform;
    engine::Handle<engine::Node> TmpObj;
    engine::Handle<engine::Node> GridTransform;
    engine::Handle<engine::Node> ShowItemObject;
    /// The chest: a skeleton whose bones are its body and its lid, moved by the chest clips.
    engine::Handle<engine::UiRect> BoxTrellis;
    engine::Handle<engine::ClipPlayer> BoxAnim;
    /// The skin of each look: the chest's picture, cut at the lid's seam.
    engine::Handle<engine::Image> BoxBody;
    engine::Handle<engine::Image> BoxLid;
    engine::Handle<engine::Node> BoxEffect;
    /// The chest looks, by look index; a look beyond the list wears the first.
    std::vector<ChestTrellis> TrellisAsset;
    /// The template of the contents' count labels, and the sprite folder of their icons.
    engine::Handle<engine::Text> ItemCountTmp;
    std::string SpriteAtlas = "items/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, ConfirmBtn, PanelRectTransform, TmpObj, GridTransform, ShowItemObject,
                          BoxTrellis, BoxAnim, BoxBody, BoxLid, BoxEffect, TrellisAsset, ItemCountTmp, SpriteAtlas)

    /// The chest's clips: closed and waiting (looped), open and glowing (looped, spelled so), and the opening.
    static constexpr std::array<std::string_view, 3> trellisName{"chest/idle", "chest/ilde_2", "chest/open"};
    static constexpr std::string_view kIdle = trellisName[0];
    static constexpr std::string_view kOpenIdle = trellisName[1];
    static constexpr std::string_view kOpen = trellisName[2];

    void OnViewOpen() override;
    void OnViewClose() override;

    /// The look of a chest id; ids the table does not cover take their picture's look, or keep `previous`.
    static int LookOf(int chestId, int previous);
    /// The skin of a look, from `TrellisAsset`; empty when there is no look at all.
    std::string SkinOf(int look) const;
    /// Where item i of n lands; a chest of more items than the layouts hold shows the first eight.
    static glm::vec2 ItemSpot(int count, int i);
    /// The scale the cells of a chest of `count` items settle at: whole, unless the layout packs two cells closer
    /// than a cell of `cellSize` is wide and tall, when they shrink to leave a gap between them.
    static float ItemScale(int count, glm::vec2 cellSize);

    bool IsTween() const { return isTween; }
    bool IsOpenBox() const { return isOpenBox; }

private:
    void Tap();
    void OpenBox();
    engine::Routine ShowContents();
    /// Tells the reward show where the card pack sat, so that its own step starts there.
    void ReportCardPack() const;

    Game::ItemList showItemDataList;
    std::vector<engine::Handle<engine::Node>> showRewardItemList;
    Game::ItemRef cardPackItem;
    int look = 0;
    bool isOpenBox = true;
    bool isTween = false;
};

}  // namespace Tandu::Cards
