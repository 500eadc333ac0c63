/*
 * Runs the screens that close a goose level: the revive offer, the end banner, then the card
 * reveal or the fail panel. Panels hand over by opening the next one by name, with a record whose
 * userID carries the outcome: declining the revive sends 0, and the banner goes to the card reveal
 * on 1 and to the fail panel on anything else. Purchases, adverts, shares and results run as
 * promise chains, and a revive takes effect only in the success step. The card reveal also serves
 * main-line levels, where it leads to the win tip instead of the goose menu.
 */
#include "level/ui/DaeEndFlow.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "level/core/PupeManager.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/SceneManger.h"
#include "level/play/chickenMgr.h"
#include "level/ui/DaEBottomBtnS.h"
#include "level/ui/GameWinTipV1.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/castleinTop.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/sdk/Analytics.h"
#include "storage/UserDataManager.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

ENGINE_COMPONENT(daeFuhuo)
ENGINE_COMPONENT(DaEendTip)
ENGINE_COMPONENT(DaeWinItem)
ENGINE_COMPONENT(DaeWin)
ENGINE_COMPONENT(DaEslider)
ENGINE_COMPONENT(DaeGameFail)
ENGINE_COMPONENT(DaeOutofspace)
ENGINE_COMPONENT(DaeGameWin)

namespace {

using Qv::RDCenter::Vista::QvVista;

// The userID that makes the revive offer show its time-over texts; any other value, or no record
// at all, shows the out-of-space ones.
constexpr int kTimeUpCase = 1;
constexpr int kReviveMinutes = 5;
constexpr int kBarReviveMoves = 7;
// Goes into SceneManger::gameWinState, while the two values below go into a different field,
// LevelModule::lastLevelWinState.
constexpr int kPlayingAgain = 0;
constexpr int kGooseWon = 2;
constexpr int kGooseLost = 3;
constexpr int kEffectScale = 200;

GooseLevelModule* Goose() {
    return levelui::Module<GooseLevelModule>();
}

// Changes the clock of the whole world, so the scale stays in force after the panel that set it
// has closed.
void SetTimeScale(float scale) {
    engine::World::Current().GetClock().SetTimeScale(scale);
}

void LoadGooseMenu() {
    if (SceneModule* scenes = levelui::Module<SceneModule>())
        scenes->LoadSceneAsync(std::string(ConstVariant::castleDaEmainScene));
}

// quitType is 1 from the card reveal; the fail panel sends 3 with two seconds or fewer left and 2
// otherwise. Missing services do not stop the report: difficulty falls back to 1, and cost, goal
// count and revive values to 0.
void ReportGooseQuit(int quitType) {
    PupeManager* models = PupeManager::instance.Get();
    GameTimer* clock = levelui::Ptr(GameTimer::instance);
    GooseLevelModule* gooseLevels = Goose();
    const int grade = goose::Grade();
    const auto revives = gooseLevels ? gooseLevels->getGooseReviveType(grade) : std::array<int, 2>{0, 0};
    Analytics::Inst().Report_game_quit(quitType, goose::Countdown(), models ? models->daedifficultLevel : 1,
                                       clock ? clock->GetCost() : 0, goose::Countdown(),
                                       models ? static_cast<int>(models->goalS.size()) : 0, {}, 0,
                                       {revives[0], revives[1]}, 0, goose::Progress(), goose::kGooseMode, grade);
}

int ProgressPercent() {
    return PupeManager::instance ? PupeManager::instance->getDaeCastleProcess() : 0;
}

// The action is kept by the button and usually captures the panel's `this`, so each panel has to
// pass its buttons to Unwire on close. Listeners add up: without that, a reopened view would run
// the action twice per click. An empty handle is skipped.
void Wire(const engine::Handle<UIButton>& button, std::function<void()> action) {
    if (button) button->AddListener([action](UIButton&) { action(); });
}

void Unwire(std::initializer_list<engine::Handle<UIButton>> buttons) {
    for (const auto& button : buttons)
        if (button) button->RemoveAllListeners();
}

}  // namespace

// Revive offer.

void daeFuhuo::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The opener gives the reason as userID and the tool to sell as the user object. Without a
    // record the tool is None.
    const auto* record = uiWindow()->GetUserData("_", false);
    const bool timeUp = record && record->userID == kTimeUpCase;
    levelui::SetActive(timeOverT, timeUp);
    levelui::SetActive(timeOverObj, timeUp);
    levelui::SetActive(outofspaceT, !timeUp);
    levelui::SetActive(outofspaceObj, !timeUp);
    itemId = record ? record->GetUserObject<LevelItemIdEnum>() : LevelItemIdEnum::None;
    Wire(closeBtn, [this] { closeClick(); });
    Wire(advPlayBtn, [this] { onClickAdvPlay(); });
    Wire(coinPlayBtn, [this] { onClickCoinPlay(); });
    if (TypeSprites.size() > 1) levelui::SetSprite(TypeImage, TypeSprites[1], false);
    levelui::SetKey(advTmp, "playAdv");
    levelui::SetText(process, goose::Progress());
    GooseLevelModule* gooseLevels = Goose();
    auto row = gooseLevels ? gooseLevels->GetShopCoinsDic(itemId) : nullptr;
    // This figure only feeds the button text and the coin report. The purchase sends grade, item
    // and buy type, so changing price_ does not change what is charged.
    price_ = row ? row->NeedCoins : 0;
    levelui::SetText(coinPlayOnText, std::to_string(price_) + "  " + levelui::Localised("playOn"));
}

void daeFuhuo::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    Unwire({closeBtn, advPlayBtn, coinPlayBtn});
}

void daeFuhuo::closeClick() {
    levelui::PlayBtn();
    // A userID of 0 puts the banner on its loss branch, which leads on to the fail panel.
    if (auto* record = levelui::OpenWithRecord(UIPanelName::DaEendTip, "isSuccess")) record->userID = 0;
    levelui::Close(UIPanelName::daeFuhuo);
}

namespace goose {

// Makes sure the tool is in stock, then uses it. A tool already held skips the purchase, and
// buyType then has no effect; without an item module the tool counts as not held and is bought.
// The use is chained behind the purchase, so a failed purchase uses nothing.
engine::Promise<> BuyAndUse(int grade, LevelItemIdEnum item, int buyType) {
    GooseLevelModule* gooseLevels = Goose();
    if (!gooseLevels) return engine::Promise<>::Rejected("no goose service");
    ItemModule* items = levelui::Module<ItemModule>();
    const bool held = items && items->CheckItemData({ItemData{-1, static_cast<int>(item)}});
    engine::Promise<> bought = held ? engine::Promise<>::Resolved() : gooseLevels->GooseLevelBuy(grade, item, buyType);
    return bought.Then([grade, item] { return Goose()->GooseLevelUseItem(grade, item); });
}

/// A revive that a watched advert or a share pays for: the gift first, then the tool bought with it and used; on
/// success the offer applies the revive, the rebirth is counted and `done` reports the rest with the level's progress.
void ReviveByGift(engine::Handle<daeFuhuo> self, const char* chain, int grade, LevelItemIdEnum item,
                  engine::Promise<> (GooseLevelModule::*gift)(), std::function<void(const std::string&)> done) {
    levelui::ServerChain(
        chain,
        [grade, item, gift] {
            GooseLevelModule* gooseLevels = Goose();
            if (!gooseLevels) return engine::Promise<>::Rejected("no goose service");
            // `gift` points to the advert or the share call. Both routes then buy with
            // kBuyWithAdvert, so a shared revive is booked with the same buy type as a watched
            // advert.
            return (gooseLevels->*gift)().Then(
                [grade, item] { return goose::BuyAndUse(grade, item, GooseLevelModule::kBuyWithAdvert); });
        },
        [self, grade, done = std::move(done)] {
            // Progress and countdown are read before the revive is applied, because
            // itemUseCallBack can restart the timer and the report needs the values at which the
            // level had stopped.
            const std::string progress = goose::Progress();
            const int countdown = goose::Countdown();
            // The reply may come after the panel has gone, so the handle is tested first; the
            // reports below go out either way.
            if (self) self->itemUseCallBack();
            Analytics::Inst().Report_game_reborn(countdown, progress, 0, goose::kGooseMode, grade);
            done(progress);
        });
}

}  // namespace goose

void daeFuhuo::onClickCoinPlay() {
    levelui::PlayBtn();
    // Grade, price and item are copied now because the chain finishes later, when the panel's own
    // fields may have changed or the panel may be gone.
    const int grade = goose::Grade(), price = price_;
    const LevelItemIdEnum item = itemId;
    engine::Handle<daeFuhuo> self(this);
    levelui::ServerChain(
        "daeFuhuo.coins", [grade, item] { return goose::BuyAndUse(grade, item, GooseLevelModule::kBuyWithCoins); },
        [self, price, grade] {
            // Reported ahead of the callback so that the countdown is still the one from before
            // the timer restarts.
            Analytics::Inst().Report_game_reborn(goose::Countdown(), goose::Progress(), price, goose::kGooseMode,
                                                 grade);
            if (self) self->itemUseCallBack();
        });
}

void daeFuhuo::onClickAdvPlay() {
    const int grade = goose::Grade();
    // The click is reported at once, the completion only when the gift, purchase and use have all
    // succeeded.
    Analytics::Inst().Report_ad_click("2", goose::Progress(), goose::kGooseMode, grade);
    levelui::PlayBtn();
    goose::ReviveByGift(engine::Handle<daeFuhuo>(this), "daeFuhuo.advert", grade, itemId,
                        &GooseLevelModule::GoosePlayAdv, [grade](const std::string& progress) {
                            Analytics::Inst().Report_ad_complete(1, progress, goose::kGooseMode, {"reborn"}, grade);
                        });
}

void daeFuhuo::onClickSharePlay() {
    levelui::PlayBtn();
    goose::ReviveByGift(engine::Handle<daeFuhuo>(this), "daeFuhuo.share", goose::Grade(), itemId,
                        &GooseLevelModule::GooseShare,
                        [](const std::string&) { UserDataManager::Instance().daeFuhuoShare(); });
}

// Applies the revive that was paid for. GooseLevelClear calls MovetempStack with 7, and
// GooseLevelRevive restarts the timer at 5 minutes; both then set the scene back to playing before
// the offer closes.
void daeFuhuo::itemUseCallBack() {
    if (itemId == LevelItemIdEnum::GooseLevelClear) {
        if (RockStack::instance) RockStack::instance->MovetempStack(kBarReviveMoves);
    } else if (itemId == LevelItemIdEnum::GooseLevelRevive) {
        if (GameTimer::instance) GameTimer::instance->GameStart(kReviveMinutes, 0, 0);
    } else {
        // Any other item, None included, just closes the offer and leaves the scene's win state as
        // it was.
        levelui::Close(UIPanelName::daeFuhuo);
        return;
    }
    if (SceneManger* scene = levelui::Ptr(SceneManger::instance)) {
        scene->gameWinState = kPlayingAgain;
        scene->PauseTimeWarningBack();
    }
    levelui::Close(UIPanelName::daeFuhuo);
}

// End banner.

void DaEendTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    levelui::SetActive(winTrellisobj, false);
    const auto* record = uiWindow()->GetUserData("isSuccess", false);
    // A missing record counts as a loss.
    isSuccess = record ? record->userID : 0;
    // Views are reused, so the win effect is hidden first and comes back only in the win branch.
    levelui::SetActive(effectCaidaiObj, false);
    Wire(btnContinue, [this] { Continue(); });
    Wire(btncontinue2, [this] { Continue(); });
    if (isSuccess == 1) {
        levelui::SetActive(winTrellisobj, true);
        levelui::PlaySound(AudioEnum::CHICKEN_WIN);
        levelui::PlaySound(AudioEnum::CHICKEN_SCREAM);
        levelui::SetActive(successObj, true);
        levelui::SetActive(effectCaidaiObj, true);
        levelui::SetActive(failObj, false);
    } else {
        levelui::PlaySound(AudioEnum::CHICKEN_FAILED);
        StartRoutine(FunnyFace());
        levelui::SetActive(successObj, false);
        levelui::SetActive(failObj, true);
    }
}

engine::Routine DaEendTip::FunnyFace() {
    // Real seconds ignore the time scale, so the second sound still follows if the level's time
    // has been stopped.
    co_await engine::RealSeconds(1);
    levelui::PlaySound(AudioEnum::CHICKEN_FUNNY_FACE);
}

void DaEendTip::Continue() {
    levelui::PlayBtn();
    if (isSuccess == 1) {
        levelui::Open(UIPanelName::DaeWin);
        levelui::Close(UIPanelName::DaEendTip);
    } else {
        levelui::Close(UIPanelName::DaEendTip);
        levelui::Open(UIPanelName::DaeGameFail);
    }
}

void DaEendTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    levelui::SetActive(winTrellisobj, false);
    Unwire({btnContinue, btncontinue2});
}

// Card reveal.

void DaeWinItem::_Init(const std::string& painting, const std::string& frame, int cardId,
                       engine::Handle<engine::Node> effectTemplate, engine::Colour colour) {
    levelui::SetSprite(chickenPaintImage, painting, true);
    levelui::SetSprite(sitImage, frame, true);
    levelui::SetKey(name, "Card_" + std::to_string(cardId) + "_Name");
    if (name) name->colour = colour;
    // The effect is optional: without a template or a parent the card keeps its picture, frame and
    // name.
    if (!effectTemplate || !effParent) return;
    engine::Handle<engine::Node> copy = engine::Clone(*effectTemplate, effParent);
    // Centres the copy on its parent but keeps the depth it had in the template.
    levelui::PlaceLocal(*copy, {0, 0, copy->LocalPosition().z});
    copy->SetLocalScale(static_cast<float>(kEffectScale));
    copy->SetSiblingIndex(0);
    copy->SetActive(true);
}

void DaeWin::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    levelui::PlaySound(AudioEnum::CARD_SHOW);
    // Without a model manager the level is treated as a goose level.
    const bool mainLine = PupeManager::instance && PupeManager::instance->LoadTp == PupeManager::kMainLine;
    levelui::SetKey(titleText, mainLine ? "Level_Win_Title" : "Goose_Win_Title");
    if (mainLine) {
        Wire(BtnContinue, [this] { MainLineContinue(); });
        levelui::SetActive(btnclose, false);
        levelui::SetActive(shareBtn, false);
    } else {
        Wire(BtnContinue, [this] { GooseContinue(); });
        levelui::SetActive(btnclose, false);
        Wire(btnclose, [] {
            levelui::PlayBtn();
            LoadGooseMenu();
            levelui::Close(UIPanelName::DaeWin);
        });
        ReportGooseQuit(1);
        if (LevelModule* levels = levelui::Module<LevelModule>()) levels->lastLevelWinState = kGooseWon;
        // A view reused after a main-line reveal has its share button hidden; goose levels share.
        levelui::SetActive(shareBtn, true);
        Wire(shareBtn, [this] { Share(); });
    }
    levelui::SetActive(effect, true);
    BuildCards();
}

void DaeWin::BuildCards() {
    chickenMgr* cards = levelui::Ptr(chickenMgr::Inst);
    if (!cards || !winObj || !itemSparent) return;
    ConfigManager& config = ConfigManager::Instance();
    for (const Conf::Collection_card& card : cards->getCastleCards()) {
        // Quality counts from 1 and the lists from 0: quality 3 reads index 2, and quality 0 is
        // held at index 0 instead of wrapping to a huge unsigned number. An index past the end of
        // a list gives an empty frame name, no effect or white.
        const std::size_t quality = static_cast<std::size_t>(std::max(card.Quality - 1, 0));
        const std::string painting = chickenAtlas + config.GetPrefabNameById(card.ModelID);
        engine::Handle<engine::Node> view = engine::Clone(*winObj, itemSparent);
        view->SetActive(true);
        if (auto* item = view->Find<DaeWinItem>())
            item->_Init(painting, quality < sitSprites.size() ? sitSprites[quality] : std::string(), card.ID,
                        quality < effs.size() ? effs[quality] : engine::Handle<engine::Node>(),
                        quality < sitColors.size() ? sitColors[quality] : engine::kWhite);
    }
}

void DaeWin::MainLineContinue() {
    levelui::PlayBtn();
    gamewinData data;
    const auto& rewards = ConfigManager::Instance().MainLineResultBaseReward;
    // The coins are the second entry of the reward list, so a list with fewer than two entries
    // gives 0.
    data.coinNum = rewards && rewards->size() > 1 ? (*rewards)[1] : 0;
    data.levelId =
        PupeManager::instance && PupeManager::instance->castleCache ? PupeManager::instance->castleCache->LevelID : 0;
    // The remaining time is taken as text from the top bar's view; if that panel is not there,
    // leftTimeText keeps its default.
    if (auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::castleinTop)))
        if (auto* top = dynamic_cast<castleinTop*>(window->viewBehaviour()); top && top->leftTime)
            data.leftTimeText = top->leftTime->text;
    if (auto* record = levelui::OpenWithRecord(UIPanelName::GameWinTipV1)) record->userObject = data;
    levelui::Close(UIPanelName::DaeWin);
}

void DaeWin::GooseContinue() {
    levelui::PlayBtn();
    SetTimeScale(1);
    LoadGooseMenu();
    levelui::Close(UIPanelName::DaeWin);
}

void DaeWin::Share() {
    levelui::PlayBtn();
    levelui::ServerChain(
        "DaeWin.share",
        [] { return Goose() ? Goose()->GooseShare() : engine::Promise<>::Rejected("no goose service"); }, {});
}

void DaeWin::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    Unwire({BtnContinue, btnclose, shareBtn});
    // Removes the cards cloned by BuildCards, which would otherwise pile up at the next opening.
    // Every child of itemSparent goes, so nothing permanent can be placed under it.
    if (engine::Node* parent = itemSparent.Get())
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            engine::Destroy(engine::Handle<engine::Object>(&parent->Child(i)));
    levelui::SetActive(effect, false);
}

// Grade slider.

void DaEslider::initial(int best, int current) {
    levelui::SetActive(gradeItem, true);
    levelui::SetText(gradeText, "0%");
    if (lastItem && startPos && endPos) {
        const glm::vec3 from = startPos->Position(), to = endPos->Position();
        glm::vec3 at = lastItem->Position();
        // Places the mark for the best grade by its share of the way from startPos to endPos. With
        // x running from 100 to 500, a best of 25 lands at 200; y and z stay as they were.
        at.x = from.x + (to.x - from.x) * static_cast<float>(best) / 100.0f;
        levelui::PlaceWorld(*lastItem, at);
    }
    levelui::SetActive(lastItem, true);
    levelui::SetText(bestGradeText, std::to_string(best) + "%");
    if (slider) slider->fillAmount(0);
    StartRoutine(moveTo(static_cast<float>(current)));
}

engine::Routine DaEslider::moveTo(float value) {
    // Real time: the panel may come up while the level's time stands still after a quit.
    co_await engine::RealSeconds(0.1f);
    // Each frame covers 5% of the remaining gap, so the bar slows down as it nears the value: for
    // 40 it shows 2, 3.9, then about 5.7. The pace depends on the frame rate.
    float current = 0;
    while (current < value) {
        current += 0.05f * (value - current);
        if (slider) slider->fillAmount(current / 100);
        levelui::SetText(gradeText, std::to_string(static_cast<int>(current)) + "%");
        // The steps shrink without ever reaching the value, so the loop ends within one point of
        // it and the lines below set the exact figure. A value of 0 skips the loop.
        if (value - current < 1) break;
        co_await engine::EndOfFrame();
    }
    if (slider) slider->fillAmount(value / 100);
    levelui::SetText(gradeText, std::to_string(static_cast<int>(std::lround(value))) + "%");
}

// Fail panel.

void DaeGameFail::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The view can be reopened, and a flag left set would make the close button dead.
    hadClickClose = false;
    levelui::Close(UIPanelName::DaEBottomBtnS);
    levelui::Close(UIPanelName::castleinTop);
    if (LevelModule* levels = levelui::Module<LevelModule>()) levels->lastLevelWinState = kGooseLost;
    UserDataManager& records = UserDataManager::Instance();
    const int percent = ProgressPercent();
    // Saved before the best grade is read, so the mark on the slider can already take this run
    // into account.
    records.SaveDaEgrade(percent);
    if (daeSlider) daeSlider->initial(records.getDaEgrade(), percent);
    Wire(AgainBtn, [this] { onAgainClick(); });
    Wire(CloseBtn, [this] { oncloseClick(); });
    Wire(shareBtn, [] {
        levelui::ServerChain(
            "DaeGameFail.share",
            [] { return Goose() ? Goose()->GooseShare() : engine::Promise<>::Rejected("no goose service"); }, {});
    });
    levelui::SetText(descText,
                     levelui::LocalisedWith("Chicken_failed_desc", std::to_string(records.addDaeChallengeTimes())));
    const int grade = goose::Grade();
    // The loss is sent as soon as the panel opens, whichever button the player presses afterwards.
    levelui::ServerChain("DaeGameFail.result",
                         [grade] {
                             return Goose() ? Goose()->GooseLevelResult(grade, false)
                                            : engine::Promise<>::Rejected("no goose service");
                         },
                         {});
    // A countdown of 2 still reports 3; from 3 seconds up it reports 2.
    ReportGooseQuit(goose::Countdown() <= 2 ? 3 : 2);
}

void DaeGameFail::oncloseClick() {
    // The menu loads asynchronously while the panel stays up, so further clicks must not start a
    // second load.
    if (hadClickClose) return;
    hadClickClose = true;
    levelui::PlayBtn();
    SetTimeScale(1);
    LoadGooseMenu();
}

void DaeGameFail::onAgainClick() {
    levelui::PlayBtn();
    const int grade = goose::Grade();
    // The level restarts only after StartGooseLevel has succeeded; on a failure the panel stays
    // open and the time scale is untouched. The success step captures nothing from the panel, so
    // it does not depend on the panel still being there.
    levelui::ServerChain(
        "DaeGameFail.again",
        [grade] { return Goose() ? Goose()->StartGooseLevel(grade) : engine::Promise<>::Rejected("no goose service"); },
        [] {
            SetTimeScale(1);
            if (SceneModule* scenes = levelui::Module<SceneModule>()) scenes->Jump2Castle_daE();
        });
}

void DaeGameFail::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    Unwire({AgainBtn, CloseBtn, shareBtn});
}

void DaeOutofspace::closeClick() {
    if (auto* banner = levelui::OpenWithRecord(UIPanelName::DaEendTip, "isSuccess")) banner->userID = 0;
}

}  // namespace Tandu::Game
