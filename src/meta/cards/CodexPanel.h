#pragma once

#include "meta/cards/CardPanels.h"

#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SceneDrawable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "shell/modules/CodexModule.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/MRectMask2D.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

namespace Tandu::Cards {

class CardItem;

/// The card collection screen: a scrolling grid with one card per toy (its best owned card, or the empty back), a bar
/// of points towards the next score chest, and the ways on to the instructions, the gem panel, upgrading everything
/// and the chest.
class CodexPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> InstructionsBtn;
    engine::Handle<UIButton> OptionalCardBtn;
    engine::Handle<UIButton> UpgradeAllBtn;
    engine::Handle<UIButton> ScoreRewardBtn;
    engine::Handle<UIButton> CloseBtn;
    std::vector<engine::Handle<engine::Node>> TopShow;
    std::vector<engine::Handle<engine::Node>> TopLockShow;
    engine::Handle<engine::Node> SliderShow;
    engine::Handle<engine::Node> RewardFinish;
    engine::Handle<UISlider> uiSlider;
    engine::Handle<engine::Text> SliderTmp;
    engine::Handle<engine::Text> ScoreCount;
    engine::Handle<engine::Image> ScoreReward;
    /// The chest picture's rect, fitted to the bar's width whatever the chest.
    engine::Handle<engine::UiRect> ScoreRewardRectTransform;
    engine::Handle<engine::Node> ScoreRewardGetEffect;
    engine::Handle<engine::RecyclingList> grid;
    /// Holder of the idle glows, and the glow templates of qualities 3, 4 and 5.
    engine::Handle<engine::Node> EffectParent;
    std::vector<engine::Handle<engine::Node>> EffectObj;
    /// A hint object over the collection, hidden at every opening.
    engine::Handle<engine::Node> finger;
    /// The spotlight's shape over the bottom bar's home button, for the guide that leads back home.
    std::string homeBtnSprite;
    /// The grid's rect mask; found among the panel's children at the first opening when not set.
    engine::Handle<MRectMask2D> m_RectMask2D;
    /// The sprite folders of the panel's own pictures (the score chests among them) and of the cards'.
    std::string UISpriteAtlas = kItemAtlas;
    std::string IconSpriteAtlas = kCardAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, InstructionsBtn, OptionalCardBtn, UpgradeAllBtn, ScoreRewardBtn, CloseBtn,
                          TopShow, TopLockShow, SliderShow, RewardFinish, uiSlider, SliderTmp, ScoreCount, ScoreReward,
                          ScoreRewardRectTransform, ScoreRewardGetEffect, grid, EffectParent, EffectObj, finger,
                          homeBtnSprite, m_RectMask2D, UISpriteAtlas, IconSpriteAtlas)

    void OnViewOpen() override;
    void OnViewClose() override;

    void setData();
    void panelRefresh();
    void showEffect();
    void hideEffect();
    void setWindow(bool open) { hasWindow = open; }
    bool HasWindow() const { return hasWindow; }
    bool IsScoreReward() const { return isScoreReward; }

    /// The codex guide's chest step: the spotlight on the score chest with its line, and the codex guide marked as
    /// running once it shows, so that the chest's claim leads on to the start button.
    void GuideClickTheTreasureBox();
    /// The codex guide's way home: once the collection stands alone for a while, the spotlight on the bottom bar's
    /// home button.
    engine::Routine checkFingerGuide();

    /// The codex guide's progress in the player's store: "1" while it runs, "2" once it is over.
    static constexpr std::string_view kGuideKey = "guide_codex_open";

    /// The open codex panel, or null.
    static CodexPanel* Open();

    /// Cuts the glows hung into cells to the mask's rectangle, given by its four world corners (lower left first,
    /// clockwise); the mask calls it whenever they move.
    void RefreshRectMask(const MRectMask2D::Corners& worldCorners);
    /// The block kept for one renderer of a glow, made on the first request.
    engine::MaterialPropertyBlock& GetMaterialPropertyBlock(engine::SceneDrawable& renderer);
    /// Forgets the renderer's block and clears the renderer's own.
    void ClearPropertyBlock(engine::SceneDrawable& renderer);
    /// Clears the blocks of every pooled glow's renderers.
    void ClearAllPropertyBlock();
    /// The glows hung into cells so far, each once.
    const std::vector<engine::Handle<engine::Node>>& ShownEffects() const { return showEffectList; }

private:
    void OnGetItemByRowColumn(int index, engine::Node& cell);
    void ClickCell(int modelId);
    void ClickScoreReward();
    /// Hands a claimed chest to the reward show over the main panel.
    void ShowClaimedChest(int chestId, glm::vec3 from);
    void OpenChild(std::string_view key);

    /// A glow of quality `quality` for a card: an idle one of its pool, or a new one made from its template.
    engine::Handle<engine::Node> TakeEffect(int quality);

    /// Glows by quality from 3, made as cells first needed them and reused while idle.
    std::array<std::vector<engine::Handle<engine::Node>>, 3> effectList;
    /// The glows hung into cells, each once.
    std::vector<engine::Handle<engine::Node>> showEffectList;
    /// The mask's corners as last read.
    MRectMask2D::Corners corners{};
    /// One block per glow renderer, kept while the renderer lives.
    std::vector<std::pair<engine::Handle<engine::SceneDrawable>, engine::MaterialPropertyBlock>> m_propertyBlockDict;
    std::shared_ptr<const CodexData> codexData;
    std::vector<int> cardModelIdList;
    bool isInitLoop = true;
    bool hasWindow = false;
    bool isScoreReward = false;
    bool effectsShown = true;
    std::vector<engine::ListenerId> listeners;
    engine::ListenerId bindListener{};
};

}  // namespace Tandu::Cards
