/*
 * Runs the collection screen: a recycled grid with one cell per toy, the score bar with its chest,
 * and the buttons that lead to child panels. Opening loads the data, hooks up the grid and the
 * listeners, then calls panelRefresh, which the refresh broadcast repeats later. Glows for
 * high-quality cards come from pools, one per quality, are hung in cells and are clipped to the
 * scroll area through material property blocks. Opening a child panel hides the glows, and the
 * show-effect broadcast brings them back. hasWindow holds the finger guide back while a child is
 * open.
 */
#include "meta/cards/CodexPanel.h"

#include <algorithm>
#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/render/ShaderProperties.h"
#include "framework/events/MessageName.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "level/ui/GuidePanel.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CardPanels.h"
#include "meta/menu/BottomPanel.h"
#include "meta/menu/rewards/VictoryShowPanel.h"
#include "shell/Game.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/sdk/Analytics.h"
#include "storage/Vlt.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/widgets/UIUtils.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CodexPanel)

using Qv::RDCenter::Vista::QvVista;

namespace {

// Listen and Remove must name the same message, so both messages are kept as constants.
constexpr std::string_view kRefresh = MessageName::MN_CodexRefresh;
constexpr std::string_view kShowEffect = MessageName::MN_Codex_ShowEffect;
constexpr std::string_view kUpgradeNone = "Codex_Upgrade_Error";
constexpr float kChestWidth = 100;
// Passed to GetUpgradeCard where a toy's model id would otherwise go.
constexpr int kAllModels = -1;

// Does not own the panel. OnViewOpen sets it and OnViewClose clears it, so Open gives null while
// the collection is closed.
CodexPanel* openPanel = nullptr;

/// The sprite of a score chest's picture; empty for a picture that is none of the codex's chests.
std::string ChestSprite(int chestId, const std::string& atlas) {
    const auto& chests = ConfigManager::Instance().chest_listLoader.DicItem;
    auto found = chests.find(chestId);
    // Rows without a picture end here as well; the caller then keeps the chest sprite it already
    // has.
    if (found == chests.end() || !found->second || !found->second->ChestPicture) return {};
    const std::string& picture = *found->second->ChestPicture;
    // Only looks 15 to 19 have a picture: "Chest_17" becomes "item_1017" behind the folder name.
    for (int look = 15; look <= 19; ++look)
        if (picture == "Chest_" + std::to_string(look)) return atlas + "item_10" + std::to_string(look);
    return {};
}

std::string Key(std::string_view key) {
    return std::string(key);
}

}  // namespace

CodexPanel* CodexPanel::Open() {
    return openPanel;
}

void CodexPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    openPanel = this;
    hasWindow = false;
    SetActive(finger.Get(), false);
    // The top bar is taken away while the collection is open; OnViewClose opens it again.
    if (HasView(UIPanelName::TopPanel)) QvVista::ClosePanelUIWindow(Key(UIPanelName::TopPanel));
    // Has to come before the grid setup, which takes its cell count from cardModelIdList.
    setData();
    // The count is set on the first opening only; later openings just rebind the cells.
    if (isInitLoop && grid) {
        isInitLoop = false;
        grid->SetItemCount(static_cast<int>(cardModelIdList.size()));
    }
    if (grid)
        bindListener =
            grid->bindCell.Add(*this, [this](int index, engine::Node& cell) { OnGetItemByRowColumn(index, cell); });
    // A mask assigned in the scene wins; otherwise the first one found below the panel is used,
    // inactive ones included.
    if (!m_RectMask2D) m_RectMask2D = engine::Handle<MRectMask2D>(GetNode().FindInChildren<MRectMask2D>(true));
    if (m_RectMask2D) {
        // The mask lives in the panel and drops this hook when the panel closes.
        m_RectMask2D->mRectRefshAction = [self = engine::Handle<CodexPanel>(this)](const MRectMask2D::Corners& at) {
            if (self) self->RefreshRectMask(at);
        };
    }
    if (InstructionsBtn)
        InstructionsBtn->AddListener([this](UIButton&) {
            PlayButton();
            OpenChild(UIPanelName::CodexDescriptiondPanel);
        });
    if (OptionalCardBtn)
        OptionalCardBtn->AddListener([this](UIButton&) {
            PlayButton();
            OpenChild(UIPanelName::CardOptionalPanel);
        });
    if (UpgradeAllBtn)
        UpgradeAllBtn->AddListener([this](UIButton&) {
            PlayButton();
            Game::CodexModule* codex = Codex();
            Game::CodexModule::CardList candidates =
                codex ? codex->GetUpgradeCard(kAllModels) : Game::CodexModule::CardList{};
            // A missing module gives an empty list and so ends in the same message as having
            // nothing to upgrade.
            if (candidates.empty()) return Toast(kUpgradeNone);
            hideEffect();
            // Goes over as a plain card list, the type the upgrade panel reads from "_".
            OpenWithData(UIPanelName::CardUpgradePanel, candidates);
        });
    if (ScoreRewardBtn)
        ScoreRewardBtn->AddListener([this](UIButton&) {
            PlayButton();
            ClickScoreReward();
        });
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            PlayButton();
            // Opened from the bottom bar, the collection is one of its tabs: closing it alone would leave the bar on
            // a tab with nothing under it, so the way back is the bar's home tab.
            if (QvVista::GetPanelUIWindow(Key(UIPanelName::BottomPanel)))
                return engine::Broadcast::Send(MessageName::MN_Show_HomePanel);
            QvVista::ClosePanelUIWindow(Key(UIPanelName::CodexPanel));
        });
    // The order matters: OnViewClose removes listener 0 as the refresh one and listener 1 as the
    // show-effect one.
    listeners.push_back(engine::Broadcast::Listen<>(kRefresh, *this, [this] { panelRefresh(); }));
    listeners.push_back(engine::Broadcast::Listen<>(kShowEffect, *this, [this] { showEffect(); }));

    // Both sets are hidden first, so a panel opened again after the unlock does not keep its
    // locked look.
    for (auto& node : TopLockShow) SetActive(node.Get(), false);
    for (auto& node : TopShow) SetActive(node.Get(), false);
    const auto* unlocks = Game::Game::Instance().GetModule<Game::SystemUnlockModule>();
    // Without the unlock module the collection counts as locked.
    const bool unlocked = unlocks && unlocks->IsSystemUnlock(Game::SystemFunction::Codex);
    for (auto& node : unlocked ? TopShow : TopLockShow) SetActive(node.Get(), true);
    if (grid) SetActive(grid.Get(), unlocked);
    // While locked the grid stays hidden and neither the bar nor the cells are filled.
    if (unlocked) panelRefresh();
    Analytics::Inst().Report_illustrate_view();
}

void CodexPanel::OpenChild(std::string_view key) {
    hideEffect();
    // checkFingerGuide waits for as long as this is set, so the guide does not appear over the
    // child panel.
    hasWindow = true;
    OpenWithData(key, {});
}

void CodexPanel::setData() {
    Game::CodexModule* codex = Codex();
    if (!codex) return;
    codexData = codex->GetCodexData();
    // A copy, so cell indices keep their meaning until the next setData, even if the module
    // changes its own list.
    cardModelIdList = codex->cardModelIdList;
}

void CodexPanel::panelRefresh() {
    // Fetches the record again, since a claim or an upgrade may have changed it since the last
    // refresh.
    setData();
    Game::CodexModule* codex = Codex();
    if (!codex || !codexData) return;
    // Points into the record that codexData holds, so that member must not be replaced before this
    // method ends.
    const CodexProgressData& progress = codexData->CodexProgress;
    const auto& rows = codex->GetCodexBoxListJson();
    const int count = static_cast<int>(rows.size());
    auto row = [&rows](int level) {
        // Levels count from 1 and rows from 0. Level 0 or one beyond the table gives null, which
        // the code below checks for.
        return level >= 1 && level <= static_cast<int>(rows.size()) ? rows[std::size_t(level - 1)] : nullptr;
    };
    // With 10 rows, level 9 still draws the bar and level 10 shows the finished mark. An empty
    // table also counts as finished.
    if (progress.ProgressLevel >= count) {
        // Every chest is claimed: the bar gives way to the finished mark.
        if (SliderTmp) SliderTmp->text.clear();
        SetActive(SliderShow.Get(), false);
        SetActive(RewardFinish.Get(), true);
        isScoreReward = false;
        SetActive(ScoreRewardGetEffect.Get(), false);
    } else {
        SetActive(SliderShow.Get(), true);
        SetActive(RewardFinish.Get(), false);
        // A reward level other than 0 stands for a chest waiting to be claimed; it must also have
        // a row in the table.
        isScoreReward = progress.RewardLevel != 0 && row(progress.RewardLevel);
        SetActive(ScoreRewardGetEffect.Get(), isScoreReward);
        // While a chest waits, the bar is measured against that chest's score, otherwise against
        // the score of the current level. The picture below follows the current level in both
        // cases.
        const auto target = isScoreReward ? row(progress.RewardLevel) : row(progress.ProgressLevel);
        const auto current = row(progress.ProgressLevel);
        if (current && current->Reward && !current->Reward->empty()) {
            // The first entry of Reward is the chest's item id, the second its count.
            const std::string sprite = ChestSprite(current->Reward->front(), UISpriteAtlas);
            if (!sprite.empty() && ScoreReward) {
                // The native size gives the picture its own proportions; sizeAdaption then brings
                // it to a width of 100.
                SetSprite(ScoreReward.Get(), sprite, true);
                if (ScoreRewardRectTransform)
                    UIUtils::sizeAdaption(ScoreRewardRectTransform->GetNode(), kChestWidth, ImageScaleSizeType::Width);
            }
        }
        const int need = target ? target->NeedScore : 0;
        // The cast keeps the fraction: 64 points of 100 give 0.64, where whole numbers would give
        // 0. A need of 0 shows a full bar and avoids dividing by zero.
        if (uiSlider) uiSlider->SetSliderValue(need > 0 ? static_cast<float>(progress.TotalPoints) / need : 1.0f);
        if (SliderTmp) SliderTmp->text = std::to_string(progress.TotalPoints) + "/" + std::to_string(need);
    }
    if (ScoreCount) ScoreCount->text = Localised("Collection_score") + ":" + std::to_string(progress.TotalPoints);
    // Runs last, so the cells are filled from the data loaded at the top.
    if (grid) grid->RebindAll();
}

void CodexPanel::OnGetItemByRowColumn(int index, engine::Node& cellNode) {
    Game::CodexModule* codex = Codex();
    // The grid may ask for an index that the list, replaced by setData, no longer has.
    if (!codex || index < 0 || index >= static_cast<int>(cardModelIdList.size())) return;
    auto* cell = cellNode.FindInChildren<CardItem>(true);
    if (!cell) return;
    cell->InitItem(IconSpriteAtlas, true, [this](CardItem&, int modelId) { ClickCell(modelId); });
    const int modelId = cardModelIdList[std::size_t(index)];
    const bool isNew = codex->IsNew(modelId);
    // The cell's old glow goes back to its holder before a new one is taken, so TakeEffect can
    // find it idle and reuse it instead of making another.
    if (EffectParent) cell->ReclaimEffect(*EffectParent);
    std::shared_ptr<ShowCardData> shown;
    // There is no break, so the last owned card in the module's list is the one shown. With counts
    // of 1, 0, 2, 1, 0 that is the fourth.
    for (const auto& card : codex->GetModelCardList(modelId))
        if (card->CardCount >= 1) shown = card;
    // A toy with no owned card gets quality 0 and so no glow.
    const int quality = shown && shown->CardJson ? shown->CardJson->Quality : 0;
    engine::Handle<engine::Node> effect = quality >= CardItem::kEffectQuality ? TakeEffect(quality) : nullptr;
    // Pooled glows come back here again and again; the search keeps each in the list once, so it
    // is not clipped twice per refresh.
    if (effect && std::find(showEffectList.begin(), showEffectList.end(), effect) == showEffectList.end())
        showEffectList.push_back(effect);
    // The mask reports through its hook, which may have run before this glow was in the list, so
    // the glow is given the current corners right away.
    if (effect && m_RectMask2D) {
        corners = m_RectMask2D->WorldCorners();
        RefreshRectMask(corners);
    }
    cell->SetCardItemData(isNew, modelId, shown, effect);
    // A cell bound while a child panel is open keeps its glow hidden until showEffect runs.
    cell->SetEffectActive(effectsShown);
}

void CodexPanel::RefreshRectMask(const MRectMask2D::Corners& worldCorners) {
    if (!m_RectMask2D) return;
    // The property ids are looked up once and kept for all later calls.
    static const int clipRect = engine::ShaderProperties::PropertyToID(engine::ShaderProperties::kClipRectName);
    static const int useClipRect = engine::ShaderProperties::PropertyToID(engine::ShaderProperties::kUseClipRectName);
    corners = worldCorners;
    // Corners 0 and 2 lie opposite each other and become x, y, x, y: corners at (-2, -3) and (2,
    // 3) give (-2, -3, 2, 3).
    const glm::vec4 rect(worldCorners[0].x, worldCorners[0].y, worldCorners[2].x, worldCorners[2].y);
    for (const engine::Handle<engine::Node>& effect : showEffectList) {
        if (!effect) continue;
        for (engine::SceneDrawable* renderer : effect->FindAllInChildren<engine::SceneDrawable>(true)) {
            engine::MaterialPropertyBlock& block = GetMaterialPropertyBlock(*renderer);
            block.SetVector(clipRect, rect);
            // Switches the clipping on; the rectangle alone would leave it to the material's own
            // setting.
            block.SetFloat(useClipRect, 1);
            renderer->SetPropertyBlock(block);
        }
    }
}

engine::MaterialPropertyBlock& CodexPanel::GetMaterialPropertyBlock(engine::SceneDrawable& renderer) {
    // Renderers of glows that are gone leave their blocks behind.
    std::erase_if(m_propertyBlockDict, [](const auto& entry) { return !entry.first; });
    const engine::Handle<engine::SceneDrawable> key(&renderer);
    // Each renderer keeps one block, so a repeated refresh changes the values in it instead of
    // adding another.
    for (auto& [held, block] : m_propertyBlockDict)
        if (held == key) return block;
    // The reference points into the container, and the next call may remove or add entries there.
    // Use it before calling again.
    return m_propertyBlockDict.emplace_back(key, engine::MaterialPropertyBlock{}).second;
}

void CodexPanel::ClearPropertyBlock(engine::SceneDrawable& renderer) {
    const engine::Handle<engine::SceneDrawable> key(&renderer);
    // Dropping the stored block as well means a later refresh starts from an empty one.
    std::erase_if(m_propertyBlockDict, [&key](const auto& entry) { return entry.first == key; });
    renderer.ClearPropertyBlock();
}

void CodexPanel::ClearAllPropertyBlock() {
    // Blocks are only set by RefreshRectMask, which needs the mask too.
    if (!m_RectMask2D) return;
    // Goes through the pools and not showEffectList, so idle glows are reset along with those
    // hanging in cells.
    for (const auto& pool : effectList)
        for (const engine::Handle<engine::Node>& effect : pool)
            if (effect)
                for (engine::SceneDrawable* renderer : effect->FindAllInChildren<engine::SceneDrawable>(true))
                    ClearPropertyBlock(*renderer);
}

engine::Handle<engine::Node> CodexPanel::TakeEffect(int quality) {
    // Quality kEffectQuality uses pool 0, the next one pool 1. A lower quality would wrap to a
    // huge number and be turned away by the size check below.
    const std::size_t pool = std::size_t(quality - CardItem::kEffectQuality);
    if (pool >= effectList.size() || pool >= EffectObj.size() || !EffectObj[pool] || !EffectParent) return nullptr;
    auto& effects = effectList[pool];
    // A glow is idle while it is back with its holder rather than hung in a cell, whose glows all hide while a
    // child window is open; the search runs from the pool's end.
    for (auto it = effects.rbegin(); it != effects.rend(); ++it)
        if (*it && (*it)->Parent() == EffectParent.Get()) return *it;
    // Cloned under EffectParent, the place that marks a glow as idle, so a new glow starts out
    // like a returned one.
    engine::Handle<engine::Node> made = engine::Clone(*EffectObj[pool], EffectParent);
    if (made) effects.push_back(made);
    return made;
}

void CodexPanel::ClickCell(int modelId) {
    hasWindow = true;
    // The details panel gets the bare model id as an int under "_".
    OpenWithData(UIPanelName::CardDetailsPanel, modelId);
    hideEffect();
}

void CodexPanel::ClickScoreReward() {
    Game::CodexModule* codex = Codex();
    if (!codex || !codexData) return;
    // A copy, so the values stay the same for the rest of this method whatever happens to the
    // record.
    const CodexProgressData progress = codexData->CodexProgress;
    if (progress.RewardLevel != 0) {
        // The claimed chest, read before the reply moves the record on.
        const auto& rows = codex->GetCodexBoxListJson();
        // Stays 0 when the level has no row or the row no reward; the claim is sent all the same.
        int chestId = 0;
        if (progress.RewardLevel <= static_cast<int>(rows.size())) {
            const auto& row = rows[std::size_t(progress.RewardLevel - 1)];
            if (row && row->Reward && !row->Reward->empty()) chestId = row->Reward->front();
        }
        // Taken before the request, because the button may have moved or gone by the time the
        // reply comes.
        const glm::vec3 from = ScoreRewardBtn ? ScoreRewardBtn->GetNode().Position() : glm::vec3(0);
        ShowWaiting();
        codex->GetBoxReward()
            .Then(*this, [this, chestId, from](const std::string&) { ShowClaimedChest(chestId, from); })
            .Catch(*this, [](const std::string& message) { Warn("score chest", message); })
            .Finally([] { HideWaiting(); });
        return;
    }
    // Nothing to claim yet: a bubble shows what the next chest holds.
    const auto& rows = codex->GetCodexBoxListJson();
    if (progress.ProgressLevel < 1 || progress.ProgressLevel > static_cast<int>(rows.size())) return;
    const auto& row = rows[std::size_t(progress.ProgressLevel - 1)];
    // The bubble needs both the item id and the count.
    if (!row || !row->Reward || row->Reward->size() < 2) return;
    auto* items = Game::Game::Instance().GetModule<Game::ItemModule>();
    if (!items) return;
    const glm::vec3 at = ScoreRewardBtn ? ScoreRewardBtn->GetNode().Position() : glm::vec3(0);
    // ItemData takes the count first, so the two entries swap places: a reward of {1019, 1}
    // becomes ItemData{1, 1019}. The button's position travels with the contents.
    OpenWithData(UIPanelName::RankBoxRewardPanel,
                 std::pair<Game::ItemList, glm::vec3>(
                     items->ConverChestItemData(ItemData{(*row->Reward)[1], (*row->Reward)[0]}), at));
}

void CodexPanel::ShowClaimedChest(int chestId, glm::vec3 from) {
    // Home first, as the bottom bar's own button goes; the reward show then opens the chest from where it sat.
    if (auto* window = QvVista::GetPanelUIWindow(Key(UIPanelName::BottomPanel)))
        if (auto* bottom = dynamic_cast<BottomPanel*>(window->viewBehaviour()))
            if (BottomBtnItem* home = bottom->HomeBtnItem.Get(); home && home->ClickBtn)
                home->ClickBtn->RunClickCallBack();
    if (!HasView(UIPanelName::VictoryShowPanel)) return;
    auto* show = QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::VictoryShowPanel));
    if (!show) return;
    constexpr float kChestIconScale = 0.2f;
    // Waits until the window shows, then looks it up again by key. The hook captures only values,
    // so it does not depend on the collection, which going home may have closed.
    show->GetUserData("_", true)->OnShowed = [chestId, from] {
        auto* shown = QvVista::GetPanelUIWindow(Key(UIPanelName::VictoryShowPanel));
        if (auto* panel = shown ? dynamic_cast<victoryShowPanel*>(shown->viewBehaviour()) : nullptr)
            panel->SetShowBoxInfo(chestId, from, glm::vec3(kChestIconScale));
    };
}

void CodexPanel::showEffect() {
    // Set before the loop, which reaches only the cells now on screen; cells bound later follow
    // this flag.
    effectsShown = true;
    SetActive(ScoreRewardGetEffect.Get(), isScoreReward);
    if (!grid) return;
    for (int index : grid->ShownIndices())
        if (engine::Node* cell = grid->CellFor(index))
            if (auto* item = cell->FindInChildren<CardItem>(true)) item->SetEffectActive(true);
}

void CodexPanel::hideEffect() {
    // Cells that scroll in while a child panel is open read this flag when they are bound and stay
    // without a glow.
    effectsShown = false;
    SetActive(ScoreRewardGetEffect.Get(), isScoreReward);
    if (!grid) return;
    for (int index : grid->ShownIndices())
        if (engine::Node* cell = grid->CellFor(index))
            if (auto* item = cell->FindInChildren<CardItem>(true)) item->SetEffectActive(false);
}

void CodexPanel::GuideClickTheTreasureBox() {
    // Saved before the checks, so the guide counts as given even when its panel cannot open.
    Kvt::Vlt::SetString(std::string(kGuideKey), "1");
    if (!ScoreRewardBtn || !HasView(UIPanelName::GuidePanel)) return;
    auto* window = QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::GuidePanel));
    if (!window) return;
    Game::guidePanelData guide;
    // The spotlight takes the chest picture's shape, a little up and left of the button's centre, where the chest
    // itself sits.
    const glm::vec3 kSpotShift{-0.18f, 0.08f, 0};
    guide.uiPos = ScoreRewardBtn->GetNode().Position() + kSpotShift;
    if (ScoreReward) {
        guide.sprite = ScoreReward->sprite;
        if (auto* rect = ScoreReward->GetNode().Find<engine::UiRect>()) guide.size = rect->sizeDelta;
        // The finger points at the picture itself, while the spotlight above uses the shifted
        // button position.
        guide.fingerPos = ScoreReward->GetNode().Position();
    } else {
        guide.fingerPos = ScoreRewardBtn->GetNode().Position();
    }
    guide.fingerEase = {-50, -30};
    guide.isMultiLauguage = true;
    guide.bkText = "Collection_desc_3";
    guide.bktextEase = {100, -80};
    auto* data = window->GetUserData("_", true);
    data->userObject = guide;
    // Set only once the guide really shows. OnViewClose reads it to decide whether to close the
    // guide's overlay too.
    data->OnShowed = [] { Game::Game::Instance().codexGuiding = true; };
}

engine::Routine CodexPanel::checkFingerGuide() {
    constexpr float kSettleSeconds = 3;
    const std::string key(kGuideKey);
    // Saved at the start as "1" and changed to "2" below if the collection is no longer on screen
    // after the wait.
    Kvt::Vlt::SetString(key, "1");
    co_await engine::Seconds(kSettleSeconds);
    // Asks through a handle on each frame, so a panel that is gone ends the wait instead of being
    // read.
    auto childOpen = [self = engine::Handle<CodexPanel>(this)] { return self && self->hasWindow; };
    while (childOpen()) co_await engine::EndOfFrame();
    // The player may have left during the three seconds or while a child panel was open, and
    // pointing at the home button would then make no sense.
    if (!GetNode().ActiveInTree()) {
        Kvt::Vlt::SetString(key, "2");
        co_return;
    }
    hideEffect();
    if (!HasView(UIPanelName::GuidePanel)) co_return;
    auto* window = QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::GuidePanel));
    auto* bottomWindow = QvVista::GetPanelUIWindow(Key(UIPanelName::BottomPanel));
    auto* bottom = bottomWindow ? dynamic_cast<BottomPanel*>(bottomWindow->viewBehaviour()) : nullptr;
    BottomBtnItem* home = bottom ? bottom->HomeBtnItem.Get() : nullptr;
    // The guide needs the bottom bar's home button as its target; without one it gets no data.
    if (!window || !home) co_return;
    Game::guidePanelData guide;
    guide.uiPos = home->GetNode().Position();
    guide.sprite = homeBtnSprite;
    guide.size = {90, 75};
    guide.fingerPos = home->GetNode().Position();
    guide.fingerEase = {0, 60};
    guide.fingerRot = 180;
    window->GetUserData("_", true)->userObject = guide;
}

void CodexPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Clears the pointer only if it is still this panel's, so closing an old one does not hide a
    // newer one from Open.
    if (openPanel == this) openPanel = nullptr;
    // A codex guide that is still running takes its overlay along with the collection.
    if (Game::Game::Instance().codexGuiding && HasView(UIPanelName::GuidePanel))
        QvVista::ClosePanelUIWindow(Key(UIPanelName::GuidePanel));
    for (UIButton* button :
         {InstructionsBtn.Get(), OptionalCardBtn.Get(), UpgradeAllBtn.Get(), ScoreRewardBtn.Get(), CloseBtn.Get()})
        if (button) button->RemoveAllListeners();
    // The size checks cover a close without a complete opening, when there are no ids to remove.
    engine::Broadcast::Remove(kRefresh, listeners.size() > 0 ? listeners[0] : 0);
    engine::Broadcast::Remove(kShowEffect, listeners.size() > 1 ? listeners[1] : 0);
    listeners.clear();
    if (grid) grid->bindCell.Remove(bindListener);
    // Runs while the mask handle still holds, since ClearAllPropertyBlock does nothing without it.
    ClearAllPropertyBlock();
    // The hook goes after the blocks, so the mask can no longer clip glows on behalf of a closed
    // panel.
    if (m_RectMask2D) m_RectMask2D->mRectRefshAction = nullptr;
    if (HasView(UIPanelName::TopPanel)) QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::TopPanel));
}

}  // namespace Tandu::Cards
