/*
 * Drives the three tools of the goose level's bottom bar, the panel that sells them, and the theme
 * pictures of that level. A click runs the tool's Check, then either opens daeBuyPanel or asks the
 * server to use the item, and Act changes the level once that call has succeeded. A purchase goes
 * through the server in the same way and ends with the bought icon flying to its button. The
 * position 0, 1, 2 stands for move, magnet and fan in the bar and ties the panel's item to a
 * button, so the orders must stay in step. The item counts shown are read from ItemModule.
 */
#include "level/ui/DaEBottomBtnS.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/SceneManger.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/UIManager.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

ENGINE_COMPONENT(btnMoveTempTool)
ENGINE_COMPONENT(magnetToolBtn)
ENGINE_COMPONENT(BtnDaEFantool)
ENGINE_COMPONENT(DaEBottomBtnS)
ENGINE_COMPONENT(daeBuyPanel)
ENGINE_COMPONENT(tempRocksitUI)
ENGINE_COMPONENT(daeBottomObj)

namespace goose {

// Without a SceneModule the grade falls back to 1; tempRocksitUI takes its theme from the
// difficulty table for grade 2 and from the normal one otherwise.
int Grade() {
    SceneModule* scenes = levelui::Module<SceneModule>();
    return scenes ? static_cast<int>(scenes->GetGooseLevelModel()) : 1;
}

int Countdown() {
    return GameTimer::instance ? GameTimer::instance->GetLast() : 0;
}

// The castle progress as text, so 45 becomes "45%"; without a PupeManager it is "0%".
std::string Progress() {
    const int percent = PupeManager::instance ? PupeManager::instance->getDaeCastleProcess() : 0;
    return std::to_string(percent) + "%";
}

}  // namespace goose

namespace {

constexpr int kFirstGooseTool = 22;
constexpr int kMoveOutCount = 3;
constexpr float kFlyInScale = 2.5f;

const char* EnumName(LevelItemIdEnum item) {
    switch (item) {
        case LevelItemIdEnum::GooseLevelMove:
            return "GooseLevelMove";
        case LevelItemIdEnum::GooseLevelMagnet:
            return "GooseLevelMagnet";
        case LevelItemIdEnum::GooseLevelRest:
            return "GooseLevelRest";
        default:
            return "";
    }
}

// Null when the bar is not open or its window holds another kind of view, so callers check the
// result before they animate the bar.
DaEBottomBtnS* OpenBar() {
    auto* window = Qv::RDCenter::Vista::QvVista::GetPanelUIWindow(std::string(UIPanelName::DaEBottomBtnS));
    return window ? dynamic_cast<DaEBottomBtnS*>(window->viewBehaviour()) : nullptr;
}

}  // namespace

// Tools.

void DaETool::init() {
    if (!_MagicToolBtn)
        if (auto* view = GetNode().Find<MagicToolBtn>()) _MagicToolBtn = engine::Handle<MagicToolBtn>(view);
    // Starts the use count afresh each time the bar opens, since OnViewOpen calls init on every
    // tool.
    itemUseCount = 0;
    flashNum();
    if (PupeManager::instance && PupeManager::instance->castleDaEThemeCache)
        MaxUseTimes = PupeManager::instance->castleDaEThemeCache->PropTimes;
}

// Copies the owned count into the button view before the two refresh calls, which draw from that
// view. It only reads the stock, so it can be called at any time.
void DaETool::flashNum() {
    MagicToolBtn* view = _MagicToolBtn.Get();
    if (!view) return;
    ItemModule* items = levelui::Module<ItemModule>();
    view->curNum = items ? items->GetItemData(static_cast<int>(Item())).ItemCount : 0;
    view->FlashNumUI();
    view->ShowIconOnNum();
}

// The shared course of a click, with Check, Item, AnalyticsName and Act supplied by the concrete
// tool. Check comes first, so a tool that cannot work now costs no item and opens no panel.
void DaETool::OnClick() {
    levelui::PlayBtn();
    if (!Check()) return;
    const LevelItemIdEnum item = Item();
    const int grade = goose::Grade();
    ItemModule* items = levelui::Module<ItemModule>();
    GooseLevelModule* gooseLevels = levelui::Module<GooseLevelModule>();
    const bool owned = items && items->CheckItemData({ItemData{-1, static_cast<int>(item)}});
    const bool limitReached = gooseLevels && gooseLevels->checkBottomItemState(grade, static_cast<int>(item));
    // The buy panel opens only with no stock and the limit not reached. With the limit reached the
    // click goes on to the server call even without stock.
    if (!owned && !limitReached) {
        if (auto* record = levelui::OpenWithRecord(UIPanelName::daeBuyPanel)) record->userObject = item;
        return;
    }
    // The server answers later, when the bar may be gone, so the callback holds a handle and tests
    // it before it acts. Name and grade are copied now for the same reason.
    const engine::Handle<DaETool> self(this);
    const std::string name = AnalyticsName();
    levelui::ServerChain(
        "goose tool",
        [grade, item] {
            GooseLevelModule* again = levelui::Module<GooseLevelModule>();
            return again ? again->GooseLevelUseItem(grade, item) : engine::Promise<>::Rejected("no goose service");
        },
        [self, item, name, grade] {
            if (!self) return;
            // Acting only after the server has accepted the use keeps the level unchanged when the
            // call is rejected.
            self->Act();
            Analytics::Inst().Report_game_use_item(goose::Countdown(), static_cast<int>(item), name, goose::Progress(),
                                                   goose::kGooseMode, grade);
        });
}

bool btnMoveTempTool::Check() {
    return RockStack::instance && RockStack::instance->UseMovetempCheck();
}

void btnMoveTempTool::Act() {
    if (RockStack::instance) RockStack::instance->MovetempStack(kMoveOutCount);
}

// Finds the magnet's target as well as judging the click: target_ and missing_ keep the result
// until Act runs after the server's answer.
bool magnetToolBtn::Check() {
    // Without stock and below the limit the buy panel comes first, before any pile check.
    ItemModule* items = levelui::Module<ItemModule>();
    GooseLevelModule* gooseLevels = levelui::Module<GooseLevelModule>();
    const bool owned = items && items->CheckItemData({ItemData{-1, static_cast<int>(Item())}});
    const bool limitReached =
        gooseLevels && gooseLevels->checkBottomItemState(goose::Grade(), static_cast<int>(Item()));
    // This is the same condition under which OnClick opens the buy panel, so returning true here
    // never leads on to Act with an unset target. The two tests must change together.
    if (!owned && !limitReached) return true;
    if (!RockStack::instance) return false;
    auto found = RockStack::instance->UseMagnetCheck();
    if (!found || !found->first) return false;
    target_ = engine::Handle<engine::Node>(&found->first->GetNode());
    missing_ = found->second;
    return true;
}

void magnetToolBtn::Act() {
    // The target was chosen before the server call and may have been destroyed since, so its
    // handle is tested again.
    if (!RockStack::instance || !target_) return;
    if (auto* model = target_->Find<Puppet>())
        RockStack::instance->magnetToolPlay(engine::Handle<Puppet>(model), missing_);
}

bool BtnDaEFantool::Check() {
    // A fan that still runs would spend the item for nothing.
    return !(SceneManger::instance && SceneManger::instance->fanTooling);
}

void BtnDaEFantool::Act() {
    if (UIManager* hud = UIManager::Get()) hud->TornadoBtn();
}

// The bar.

void DaEBottomBtnS::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // Tools are set up before their buttons get listeners, so a click never reaches a tool whose
    // button view has not been looked up.
    if (MoveTemp) MoveTemp->init();
    if (Magnet) Magnet->init();
    if (DaeFan) DaeFan->init();
    const engine::Handle<DaETool> tools[] = {MoveTemp, Magnet, DaeFan};
    const engine::Handle<UIButton> buttons[] = {MoveTempBtn, MagnetBtn, DaeFanBtn};
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i]) continue;
        // The listener captures a handle copied per round and not the array element, which is gone
        // when this method returns.
        engine::Handle<DaETool> tool = tools[i];
        buttons[i]->AddListener([tool](UIButton&) {
            levelui::PlayBtn();
            if (tool) tool->OnClick();
        });
    }
    refreshListener_ = engine::Broadcast::Listen<>(MessageName::MN_Refresh_castleBottom, *this, [this] { flashNum(); });
}

// Listeners are added on every opening, so they have to come off here; otherwise a button that
// outlives the closing would run its tool twice after the next opening.
void DaEBottomBtnS::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (const auto& button : {MoveTempBtn, MagnetBtn, DaeFanBtn})
        if (button) button->RemoveAllListeners();
    engine::Broadcast::Remove(MessageName::MN_Refresh_castleBottom, refreshListener_);
    refreshListener_ = 0;
}

void DaEBottomBtnS::flashNum() {
    if (MoveTemp) MoveTemp->flashNum();
    if (Magnet) Magnet->flashNum();
    if (DaeFan) DaeFan->flashNum();
}

// Shows the bought item growing in the middle, then flies it to its tool's button. The counts are
// refreshed when it lands, so the number changes as the icon arrives; with no icon to fly they are
// refreshed at once.
void DaEBottomBtnS::move2Btn(int index) {
    engine::Image* icon = itemMoveItem.Get();
    if (!icon) {
        flashNum();
        return;
    }
    if (index >= 0 && index < static_cast<int>(itemSprites.size()))
        levelui::SetSprite(itemMoveItem, itemSprites[static_cast<std::size_t>(index)], true);
    engine::Handle<engine::Node> node(&icon->GetNode());
    node->SetLocalScale(kFlyInScale);
    levelui::PlaceLocal(*node, glm::vec3(0));
    node->SetActive(true);
    const engine::Handle<DaETool> tools[] = {MoveTemp, Magnet, DaeFan};
    // An index outside 0 to 2, or an unset tool, sends the icon to the world origin.
    const glm::vec3 target =
        index >= 0 && index < 3 && tools[index] ? tools[index]->GetNode().Position() : glm::vec3(0);
    engine::Handle<DaEBottomBtnS> self(this);
    // Two stages: a punch of 0.5 seconds, then a shrink to scale 1 and a move that run side by
    // side for 0.75 seconds. Both completions test their handles, since the bar can close during
    // the roughly 1.25 seconds this takes.
    engine::tweens::PunchScale(node, glm::vec3(3), 0.5f, 1, 1)->OnComplete([node, target, self] {
        if (!node) return;
        engine::tweens::Scale(node, 1.0f, 0.75f);
        // Read when the punch has ended, so the flight starts from where the icon is then. The
        // tween runs a plain number from 0 to 1 and the setter blends the two world positions by
        // it.
        const glm::vec3 from = node->Position();
        engine::tweens::To<float>([] { return 0.0f; },
                                  [node, from, target](const float& t) {
                                      if (node) levelui::PlaceWorld(*node, glm::mix(from, target, t));
                                  },
                                  1.0f, 0.75f)
            ->OnComplete([node, self] {
                if (node) node->SetActive(false);
                if (self) self->flashNum();
            });
    });
}

// The buy panel.

void daeBuyPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // Clock and time warning are held while the panel is open; OnViewClose releases both, in the
    // opposite order.
    if (UIManager* hud = UIManager::Get()) hud->TurnPause(true);
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarning();
    const auto* record = uiWindow()->GetUserData("_", false);
    // The pointer form of any_cast gives null for a record of another type, so curItemId then
    // keeps its value instead of an exception being thrown.
    if (const auto* id = record ? std::any_cast<LevelItemIdEnum>(&record->userObject) : nullptr) curItemId = *id;
    GooseLevelModule* gooseLevels = levelui::Module<GooseLevelModule>();
    auto row = gooseLevels ? gooseLevels->GetShopCoinsDic(curItemId) : nullptr;
    // The price is 0 when the shop has no row for the item.
    price_ = row ? row->NeedCoins : 0;
    levelui::SetText(priceDesc, std::to_string(price_));
    const int item = static_cast<int>(curItemId);
    // Turns the item id into a position: 22, 23 and 24 become 0, 1 and 2. Id 23 gives 1, which
    // move2Btn takes as the magnet's button. Any other id leaves index unchanged.
    if (item >= kFirstGooseTool && item < kFirstGooseTool + 3) index = item - kFirstGooseTool;
    if (index >= 0) {
        const auto at = static_cast<std::size_t>(index);
        levelui::SetKey(itemTitle, itemNames[at]);
        levelui::SetKey(itemDesc, itemDescs[at]);
        if (at < itemImgs.size()) levelui::SetSprite(itemImage, itemImgs[at], false);
    }
    levelui::SetText(LevelProcess, goose::Progress());
    if (AdvBtn) AdvBtn->AddListener([this](UIButton&) { onClickAdv(); });
    if (coinBuyBtn) coinBuyBtn->AddListener([this](UIButton&) { onClickBuy(); });
    if (closeBtn) closeBtn->AddListener([this](UIButton&) { onClickClose(); });
}

void daeBuyPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarningBack();
    if (UIManager* hud = UIManager::Get()) hud->TurnPause(false);
    for (const auto& button : {AdvBtn, coinBuyBtn, closeBtn})
        if (button) button->RemoveAllListeners();
}

void daeBuyPanel::onClickBuy() {
    levelui::PlayBtn();
    // All that the callbacks need is copied into locals, and neither captures the panel, so it may
    // close before the server answers.
    const LevelItemIdEnum item = curItemId;
    const int grade = goose::Grade(), price = price_, at = index;
    const std::string name = at >= 0 ? itemNames[static_cast<std::size_t>(at)] : std::string();
    levelui::ServerChain(
        "daeBuyPanel.coins",
        [grade, item] {
            GooseLevelModule* gooseLevels = levelui::Module<GooseLevelModule>();
            return gooseLevels ? gooseLevels->GooseLevelBuy(grade, item, GooseLevelModule::kBuyWithCoins)
                               : engine::Promise<>::Rejected("no goose service");
        },
        [item, name, price, grade, at] {
            // The price goes into the report only; the server call is given grade, item and means
            // of payment, but no amount.
            Analytics::Inst().Report_game_purchase(goose::Countdown(), static_cast<int>(item), name, price, 1,
                                                   goose::kGooseMode, grade);
            // The bar is looked up when the answer arrives, because it can have closed in the
            // meantime. The purchase is reported and the panel closed either way.
            if (DaEBottomBtnS* bar = OpenBar()) bar->move2Btn(at);
            levelui::Close(UIPanelName::daeBuyPanel);
        });
}

// The click is reported before anything else, so it counts even if the advert is not finished.
// Completion and purchase, at price 0, are reported once both steps below have succeeded.
void daeBuyPanel::onClickAdv() {
    levelui::PlayBtn();
    const LevelItemIdEnum item = curItemId;
    const int grade = goose::Grade(), at = index;
    const std::string name = at >= 0 ? itemNames[static_cast<std::size_t>(at)] : std::string();
    Analytics::Inst().Report_ad_click("1", goose::Progress(), goose::kGooseMode, grade);
    levelui::ServerChain(
        "daeBuyPanel.advert",
        [grade, item] {
            GooseLevelModule* gooseLevels = levelui::Module<GooseLevelModule>();
            if (!gooseLevels) return engine::Promise<>::Rejected("no goose service");
            // The buy call is chained to the advert's promise, so a rejected advert grants
            // nothing. Returning the inner promise makes the chain wait for the purchase too.
            return gooseLevels->GoosePlayAdv().Then([grade, item] {
                return levelui::Module<GooseLevelModule>()->GooseLevelBuy(grade, item,
                                                                          GooseLevelModule::kBuyWithAdvert);
            });
        },
        [item, name, grade, at] {
            Analytics::Inst().Report_game_purchase(goose::Countdown(), static_cast<int>(item), name, 0, 1,
                                                   goose::kGooseMode, grade);
            Analytics::Inst().Report_ad_complete(2, goose::Progress(), goose::kGooseMode, {EnumName(item)}, grade);
            if (DaEBottomBtnS* bar = OpenBar()) bar->move2Btn(at);
            levelui::Close(UIPanelName::daeBuyPanel);
        });
}

void daeBuyPanel::onClickClose() {
    levelui::PlayBtn();
    levelui::Close(UIPanelName::daeBuyPanel);
}

// Skins.

void tempRocksitUI::Start() {
    GooseLevelModule* gooseLevels = levelui::Module<GooseLevelModule>();
    if (!gooseLevels) return;
    const int grade = goose::Grade();
    const int level = gooseLevels->GetGooseLevelCurLevel(grade);
    const auto& table = grade == 2 ? gooseLevels->difficultyCastleDaEThemeDic : gooseLevels->normalCastleDaEThemeDic;
    const auto found = table.find(level);
    // With no table row for the current level, or a row without a theme, the picture set up in the
    // scene stays.
    if (found == table.end() || !found->second || !found->second->Theme) return;
    for (const std::string& picture : tempTextures) {
        // Compares the part after the last slash, so "a/b/Theme" matches the theme "Theme". In a
        // path without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole
        // string is compared.
        if (picture.substr(picture.find_last_of('/') + 1) != *found->second->Theme) continue;
        // The stack area's picture: an interface image, or the board behind the stacks in the level's world.
        if (auto* image = GetNode().Find<engine::Image>()) image->sprite = picture;
        if (auto* board = GetNode().Find<engine::SpriteRenderer>()) board->sprite = picture;
        engine::LogInfo("成功换皮");
        return;
    }
}

void daeBottomObj::OnEnable() {
    if (init) return;
    // Set before the routine starts, so switching the node off and on again does not run the
    // set-up a second time.
    init = true;
    StartRoutine(SetFloor());
}

// Puts the theme's floor picture in place, spread over frames. hadSetUpGBottomTex follows the
// progress: 0 while the background images load, 1 while the theme is prepared, 2 when the floor
// has been dealt with.
engine::Routine daeBottomObj::SetFloor() {
    BgTexManagerCastleIn& themes = BgTexManagerCastleIn::Instance();
    themes.hadSetUpGBottomTex = 0;
    while (themes.loadZCL_BK_ImgDone <= 0) co_await engine::EndOfFrame();
    themes.hadSetUpGBottomTex = 1;
    // A level opened without the loading screen uploads its theme here, over the frames after its first, which
    // already draws the whole level for the first time.
    while (!themes.ThemeReady(true)) {
        // One preparation step per frame, with the wait first, so the work is divided among frames
        // and the frame that begins the loop does none of it.
        co_await engine::NextFrame();
        themes.PrepareThemeStep(true);
    }
    if (const auto floor = themes.GetGBottomImgDae(); floor && meshRender)
        if (auto* picture = meshRender->Find<engine::SpriteRenderer>()) picture->sprite = floor->sprite;
    // Reached even when there is no floor picture or no renderer to take it, so code that waits
    // for 2 is not held up.
    themes.hadSetUpGBottomTex = 2;
    // As on the main line: the level before, which drew the theme before under the loading screen, is gone now.
    themes.ReleaseRetired();
}

}  // namespace Tandu::Game
