/*
 * Runs the bar of four level tools and the panel that sells them. A tap passes the checks in
 * OnToolClick and goes to useItem, which tries the tool for free during a guide, opens the buy
 * panel when stock is lacking, or asks the server first and then lets Act start the effect through
 * the HUD. The buy panel receives the tool's id through its window record and holds the game
 * paused while it is open. Tool ids and button positions are tied by IndexOf, so the button lists,
 * name tables and icons must share one order.
 */
#include "level/ui/castleinBottom.h"

#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/SceneManger.h"
#include "level/ui/GuidePanel.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/PlayGuideCastleUIManager.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

ENGINE_COMPONENT(castleinBottom)
ENGINE_COMPONENT(castleinBuyPanel)

namespace {

constexpr LevelItemIdEnum kTools[] = {LevelItemIdEnum::SuperRocket, LevelItemIdEnum::Spring, LevelItemIdEnum::Fan,
                                      LevelItemIdEnum::MagicStick};
constexpr const char* kAnalyticsNames[] = {"超级火箭", "弹簧", "风扇", "魔法棒"};
constexpr int kFirstTool = 6;
constexpr int kMainLineMode = 1;
constexpr int kCurrentLevel = -1;
constexpr float kRocketAbovePile = 2;

// Maps tool ids 6 to 9 onto 0 to 3 and anything else to -1: id 8 gives 2, id 10 gives -1. Callers
// test for -1 before they index a table.
int IndexOf(LevelItemIdEnum id) {
    const int index = static_cast<int>(id) - kFirstTool;
    return index >= 0 && index < 4 ? index : -1;
}

int SecondsLeft() {
    return GameTimer::instance ? GameTimer::instance->GetLast() : 0;
}

std::string ClearedText() {
    return PupeManager::instance ? PupeManager::instance->getcastleLeftModel() : std::string();
}

// Tells whether the tool's effect is still under way. A missing scene or an unknown id counts as
// running, so that OnToolClick refuses the tap.
bool ToolRunning(LevelItemIdEnum id) {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if (!scene) return true;
    switch (id) {
        case LevelItemIdEnum::SuperRocket:
            return scene->rocketTooling;
        case LevelItemIdEnum::Spring:
            return scene->springTooling;
        case LevelItemIdEnum::Fan:
            return scene->fanTooling;
        case LevelItemIdEnum::MagicStick:
            return scene->magicBarTooling;
        default:
            return true;
    }
}

// Tells the guide that a tool was used. With no overlay to take the click, the guide's state is
// set to done directly.
void ToolTipClicked(int index) {
    if (PlayGuideCastleUIManager* overlay = PlayGuideCastleUIManager::instance.Get())
        overlay->OnClickMagicToolTip(index);
    else
        PlayerGuideManager::Instance().state = PlayerGuideManager::kDone;
}

}  // namespace

void castleinBottom::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The returned number is kept because OnViewClose needs it to remove this listener.
    refreshListener_ = engine::Broadcast::Listen<>(MessageName::MN_Refresh_castleBottom, *this, [this] { flashNum(); });
    flashNum();
    // The position in this array becomes the index into magicToolBtns, so both must list rocket,
    // spring, fan and magic stick in that order.
    const engine::Handle<UIButton> buttons[] = {rocketBtn, springBtn, fanBtn, magicBtn};
    for (int i = 0; i < 4; ++i)
        if (UIButton* button = buttons[i].Get()) button->AddListener([this, i](UIButton&) { OnToolClick(i); });
}

void castleinBottom::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (const auto& button : {rocketBtn, springBtn, fanBtn, magicBtn})
        if (button) button->RemoveAllListeners();
    engine::Broadcast::Remove(MessageName::MN_Refresh_castleBottom, refreshListener_);
    refreshListener_ = 0;
}

// Copies the stock into each tool button and redraws it. The count is set before the redraw calls,
// so that they find the new number; without an item service it is 0.
void castleinBottom::flashNum() {
    ItemModule* items = levelui::Module<ItemModule>();
    for (const auto& handle : magicToolBtns) {
        MagicToolBtn* tool = handle.Get();
        if (!tool) continue;
        tool->curNum = items ? items->GetItemData(tool->LevelItemId).ItemCount : 0;
        tool->FlashNumUI();
        tool->ShowIconOnNum();
        tool->SetUnlockInfo();
    }
}

bool castleinBottom::checkGuideState() {
    return PlayerGuideManager::Instance().guideState;
}

void castleinBottom::OnToolClick(int index) {
    levelui::PlayBtn();
    // The tool list is filled from outside and may be shorter than the four buttons, or hold empty
    // handles.
    if (index < 0 || index >= static_cast<int>(magicToolBtns.size()) || !magicToolBtns[index]) return;
    MagicToolBtn& tool = *magicToolBtns[index];
    const auto id = static_cast<LevelItemIdEnum>(tool.LevelItemId);
    // A tap is dropped while the same tool still runs, while it is locked, or while the guide
    // state is set. Nothing has been spent at this point.
    if (ToolRunning(id) || tool.Locked() || checkGuideState()) return;
    if (id == LevelItemIdEnum::Spring && (!RockStack::instance || !RockStack::instance->UseMovetempCheck())) return;
    useItem(id);
}

// Decides how a tool is paid for before Act runs it. The order matters: the guide's free try comes
// before the stock check, and the spring's target is checked before both the buy panel and the
// server request.
void castleinBottom::useItem(LevelItemIdEnum id) {
    if (GuidePanel::isguiding) {
        // The guide's step lets the player try the tool for free.
        Act(id);
        levelui::Close(UIPanelName::GuidePanel);
        ReportUse(id);
        return;
    }
    if (id == LevelItemIdEnum::Spring) {
        // A spring with nothing seated to throw back would be spent for nothing: check before the server is asked.
        RockStack* bar = RockStack::instance.Get();
        Puppet* last = bar && !bar->puppetStackSHadCrash.empty() ? bar->puppetStackSHadCrash.back().Get() : nullptr;
        if (!last || !last->inStack) {
            // An empty stack is an ordinary case and passes silently; a last puppet that is gone
            // or not seated is logged as an error.
            if (bar && !bar->puppetStackSHadCrash.empty()) engine::LogError("弹簧没有找到目标物体");
            return;
        }
    }
    ItemModule* items = levelui::Module<ItemModule>();
    const bool inStock = items && items->CheckItemData({ItemData{-1, static_cast<int>(id)}});
    if (!inStock) {
        // The id is stored as a LevelItemIdEnum, the exact type the buy panel asks for; an int in
        // its place would be refused there.
        if (auto* record = levelui::OpenWithRecord(UIPanelName::castleinBuyPanel)) record->userObject = id;
        return;
    }
    // The answer may come after the bar is destroyed, so the callback goes through a handle and
    // not through a bare this.
    engine::Handle<castleinBottom> self(this);
    levelui::ServerChain(
        "castleinBottom.useItem",
        [id] {
            LevelModule* levels = levelui::Module<LevelModule>();
            return levels ? levels->LevelUseItem({static_cast<int>(id)})
                          : engine::Promise<>::Rejected("no level service");
        },
        [self, id] {
            if (!self) return;
            self->Act(id);
            self->ReportUse(id);
        });
}

// Starts the tool's effect through the HUD. The early returns also skip the guide's notice at the
// end, so a tool that did not act is not announced as used.
void castleinBottom::Act(LevelItemIdEnum id) {
    UIManager* hud = UIManager::Get();
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if (!hud || !scene) return;
    const int index = IndexOf(id);
    switch (id) {
        case LevelItemIdEnum::SuperRocket: {
            glm::vec3 from = hud->tranformRocket
                                 ? scene->GetCamWorldCanvasWorldPos(hud->GetNode(), hud->tranformRocket->Position(), 0)
                                 : glm::vec3(0);
            // The rocket keeps the x and z of its HUD marker, but its height comes from the pile:
            // a highest puppet at 3.5 starts it at 5.5.
            from.y = scene->GetPuppetMaxHigh() + kRocketAbovePile;
            hud->SpecRockAct(from);
            break;
        }
        case LevelItemIdEnum::Spring: {
            RockStack* bar = RockStack::instance.Get();
            if (!bar || bar->puppetStackSHadCrash.empty()) return;
            // Looked up again although useItem has checked it: the stack can change while the
            // server answers, and the guide's free try comes here without that check.
            Puppet* last = bar->puppetStackSHadCrash.back().Get();
            if (!last || !last->inStack) {
                engine::LogError("弹簧没有找到目标物体");
                return;
            }
            if (index >= 0 && index < static_cast<int>(magicToolBtns.size()) && magicToolBtns[index])
                magicToolBtns[index]->OnShoot();
            hud->Spring(hud->transformSpring);
            break;
        }
        case LevelItemIdEnum::Fan:
            hud->TornadoBtn();
            break;
        case LevelItemIdEnum::MagicStick:
            hud->MagicBar();
            break;
        default:
            return;
    }
    ToolTipClicked(index);
}

void castleinBottom::ReportUse(LevelItemIdEnum id) {
    const int index = IndexOf(id);
    if (index < 0) return;
    Analytics::Inst().Report_game_use_item(SecondsLeft(), static_cast<int>(id), kAnalyticsNames[index], ClearedText(),
                                           kMainLineMode, kCurrentLevel);
}

// The buy panel.

void castleinBuyPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    const auto* record = uiWindow()->GetUserData("_", false);
    // The pointer form of any_cast gives null when the record holds another type, where the
    // reference form would throw.
    const LevelItemIdEnum* id = record ? std::any_cast<LevelItemIdEnum>(&record->userObject) : nullptr;
    if (!id || IndexOf(*id) < 0) {
        // Only the four tools are sold here; without one the panel has nothing to offer.
        engine::LogWarning("castleinBuyPanel opened without a tool");
        levelui::Close(UIPanelName::castleinBuyPanel);
        return;
    }
    levelGoldBuyId = *id;
    index = IndexOf(*id);
    LevelModule* levels = levelui::Module<LevelModule>();
    auto row = levels ? levels->GetShopCoins(*id) : nullptr;
    // Without a shop row the panel shows a price of 0 and, further down, a count of 1.
    price_ = row ? row->NeedCoins : 0;
    if (btnBuy) btnBuy->AddListener([this](UIButton&) { Buy(); });
    if (btnClose)
        btnClose->AddListener([](UIButton&) {
            levelui::PlayBtn();
            levelui::Close(UIPanelName::castleinBuyPanel);
        });
    if (UIManager* hud = UIManager::Get()) hud->TurnPause(true);
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarning();
    if (index < static_cast<int>(itemIcons.size()))
        levelui::SetSprite(itemIcon, itemIcons[static_cast<std::size_t>(index)], false);
    // The second number of the row's item list is the amount sold, so a list of {6, 3} shows "x3".
    // A list too short to have one counts as 1.
    const int count = row && row->Item && row->Item->size() > 1 ? (*row->Item)[1] : 1;
    levelui::SetText(itemNumText, "x" + std::to_string(count));
    levelui::SetText(itemPriceText, std::to_string(price_));
    levelui::SetKey(itemDescText, itemDescsKeys[static_cast<std::size_t>(index)]);
    levelui::SetKey(TitleText, itemTitleKeys[static_cast<std::size_t>(index)]);
}

// Reports the purchase, asks the server for it, and closes the panel in the last step. The report
// goes out before the request, so it counts attempts. The callbacks carry copies of id, title and
// price and do not touch the panel, which may be closed before the answer comes.
void castleinBuyPanel::Buy() {
    levelui::PlayBtn();
    const LevelItemIdEnum id = levelGoldBuyId;
    const std::string title = index >= 0 ? itemTitleKeys[static_cast<std::size_t>(index)] : std::string();
    const int price = price_;
    levelui::ServerChain(
        "castleinBuyPanel.Buy",
        [id, title, price] {
            Analytics::Inst().Report_game_purchase(SecondsLeft(), static_cast<int>(id), title, price, 2, kMainLineMode,
                                                   kCurrentLevel);
            LevelModule* levels = levelui::Module<LevelModule>();
            return levels ? levels->LevelBuy(id) : engine::Promise<>::Rejected("no level service");
        },
        [] { levelui::Close(UIPanelName::castleinBuyPanel); });
}

void castleinBuyPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Undoes the pause of the HUD and of the time warning that the opening set.
    if (UIManager* hud = UIManager::Get()) hud->TurnPause(false);
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarningBack();
    for (const auto& button : {btnBuy, btnClose})
        if (button) button->RemoveAllListeners();
}

}  // namespace Tandu::Game
