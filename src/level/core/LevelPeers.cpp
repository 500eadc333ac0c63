/*
 * Answers the level core by looking up the HUD, a game module or the theme service at each call
 * and forwarding to what it finds. Nothing found is kept between calls, so a part that appears or
 * goes away is noticed the next time. Where the lookup fails, the call does nothing or returns a
 * fixed value such as level 1 or an empty handle. The functions that take a callback run it in
 * that case too, so that their caller can go on.
 */
#include "level/core/LevelPeers.h"

#include "content/strings/LocalizationStringManager.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/PuppetTrigger.h"
#include "level/play/MonsterLong.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/ComboTipShowManager.h"
#include "level/ui/GameWinTipV1.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "level/ui/castleinTop.h"
#include "shell/Game.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "ui/kit/SimpleTip.h"
#include "ui/vista/UIRoot.h"

// The level core's answers from the HUD and the game's services; level play answers for the controller, clock,
// picking and caught cards (PlayForCore.cpp).
namespace Tandu::Game::peers {

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

// Searches the current world anew at each call and takes the first component listed. The pointer
// is for use at once, not for keeping, since the component may be destroyed later.
template <class T>
T* First() {
    const auto found = engine::World::Current().FindAll<T>();
    return found.empty() ? nullptr : found.front();
}

/// A module of the running game; none while the level runs without one, as in the core's tests.
template <class T>
T* Module() {
    const auto games = engine::World::Current().FindAll<Game>();
    return games.empty() ? nullptr : games.front()->GetModule<T>();
}

// Picks which goose data the two goose functions below read; without a scene module that is grade
// 1.
int GooseGrade() {
    SceneModule* scenes = Module<SceneModule>();
    return scenes ? static_cast<int>(scenes->GetGooseLevelModel()) : 1;
}

[[maybe_unused]] glm::vec2 Screen() {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) return ui->ScreenSize();
    return {kDesignWidth, kDesignHeight};
}

}  // namespace

// The controller's pools of bursts and coin flyers, kept by level play.
engine::Handle<engine::Node> TakeRocketBoom(glm::vec3 position, float returnAfter);
engine::Handle<engine::Node> TakeCoin(glm::vec3 position, float returnAfter);
void ReturnRocketBoom(engine::Handle<engine::Node> object);
void ReturnCoin(engine::Handle<engine::Node> object);

// Only Coin draws from the coin pool; the other effects, CoinArrival included, get a rocket burst.
engine::Handle<engine::Node> TakeEffect(Effect effect, glm::vec3 position, float returnAfter) {
    return effect == Effect::Coin ? TakeCoin(position, returnAfter) : TakeRocketBoom(position, returnAfter);
}
// Splits the effects just as TakeEffect does. The caller must pass the effect it took the node
// with, or the node lands in the other pool.
void ReturnEffect(Effect effect, engine::Handle<engine::Node> object) {
    if (effect == Effect::Coin) {
        ReturnCoin(object);
    } else {
        ReturnRocketBoom(object);
    }
}
void ShootMonster(Puppet& middle) {
    if (SceneManagerMonsterL* boss = SceneManagerMonsterL::instance.Get())
        boss->ShootMonsterRell(engine::Handle<Puppet>(&middle));
}
// Names must match exactly, in case as well. An unknown name gives the same empty handle as a
// missing HUD, so the caller cannot tell the two apart.
engine::Handle<engine::Node> HudAnchor(const std::string& name) {
    UIManager* hud = UIManager::instance.Get();
    if (!hud) return {};
    if (name == "gBoxUp") return hud->gBoxUp;
    if (name == "gBoxDown") return hud->gBoxDown;
    if (name == "screenLeft") return hud->screenLeft;
    if (name == "screenRight") return hud->screenRight;
    if (name == "screenUp") return hud->screenUp;
    if (name == "screenDown") return hud->screenDown;
    return {};
}
engine::PixelRect SafeArea() {
    engine::UiSystem* ui = engine::UiSystem::Current();
    // Without a UI system the size is 0 by 0, and so is the whole-screen rectangle built from it.
    const glm::vec2 screen = ui ? ui->ScreenSize() : glm::vec2(0);
    const engine::PixelRect whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Qv::RDCenter::Vista::UIRoot* root = Qv::RDCenter::Vista::UIRoot::Instance();
    // The flip below subtracts the root's numbers from this screen's height, which only works when
    // both measure the same screen. While the sizes differ, the whole screen is the answer.
    if (!root || root->screenSize() != screen) return whole;
    // The window root counts from the bottom.
    engine::PixelRect area = root->safeArea();
    if (area.width <= 0 || area.height <= 0) return whole;
    // Turns a distance from the bottom into one from the top. On a screen 2000 high, an area at y
    // 60 with height 1840 ends 1900 above the bottom, so its top edge is at 2000 - 1900 = 100.
    area.y = whole.height - (area.y + area.height);
    return area;
}
float HudHeight() {
    UIManager* hud = UIManager::instance.Get();
    return hud ? hud->GetNode().Position().y : 0;
}
void GoalCountChanged(const std::string& type, int count) {
    if (UIManager* hud = UIManager::instance.Get()) hud->goalsDisplayerFlashNumAct.Raise(type, count);
}
void GoalIconBurst(const std::string& type, int count, bool last) {
    if (CastleGoalDisplayer* goals = First<CastleGoalDisplayer>()) goals->FlashDisplayNumVirusEgg(type, count, last);
}
void ShowCoinCount(int count) {
    UIManager* hud = UIManager::instance.Get();
    // The HUD may be there before its coin callback has been set, so both are tested.
    if (hud && hud->castleIntopshowCoinAct) hud->castleIntopshowCoinAct(count);
}
engine::Handle<engine::Node> TopBarCoinText() {
    castleinTop* top = First<castleinTop>();
    if (!top || !top->coinNum) return {};
    return top->coinNum->NodeHandle();
}
void ShowComboTip(int kind, int count) {
    if (ComboTipShowManager* tips = ComboTipShowManager::instance.Get()) tips->Show(kind, count);
}
void StartGuide() {
    if (PlayerGuideManager* guide = First<PlayerGuideManager>()) guide->Startup();
}
// Without a level module the level is 1, while the drop card below falls back to 0.
int CurrentLevel() {
    if (LevelModule* levels = Module<LevelModule>()) return levels->GetLevelData().CurLevel;
    return 1;
}
int CurrentDropCard() {
    LevelModule* levels = Module<LevelModule>();
    return levels ? levels->GetLevelData().CurDropCard : 0;
}
int LastLevelWinState() {
    LevelModule* levels = Module<LevelModule>();
    return levels ? levels->lastLevelWinState : 1;
}
int CurrentGooseLevel() {
    GooseLevelModule* goose = Module<GooseLevelModule>();
    return goose ? goose->GetGooseLevelCurLevel(GooseGrade()) : 1;
}
std::vector<std::pair<int, int>> GooseDropCards() {
    std::vector<std::pair<int, int>> cards;
    GooseLevelModule* goose = Module<GooseLevelModule>();
    if (!goose) return cards;
    for (const auto& [card, count] : goose->GetGooseLevelData(GooseGrade()).LevelDropCardDic) {
        // Cards with a count of 0 or less are left out, so an empty result means that no cards are
        // given.
        if (count > 0) cards.emplace_back(card, count);
    }
    return cards;
}
// Without the module `done` runs before this function returns, so the caller must have its own
// state ready before the call. Otherwise the outcome of LevelResult decides which of the two
// branches runs it.
void ReportLevelResult(bool won, int seconds, int models, bool card, std::function<void(bool, std::string)> done) {
    LevelModule* levels = Module<LevelModule>();
    if (!levels) {
        done(false, "no level service");
        return;
    }
    levels->LevelResult(won, seconds, models, card)
        .Then([done] { done(true, {}); })
        .Catch([done](const std::string& error) { done(false, error); });
}
void ReportStars(int stars, std::function<void(bool, int, std::string)> done) {
    StarProgressModule* ladder = Module<StarProgressModule>();
    if (!ladder) {
        // Every failure reports a count of 0, so the caller has to look at the flag to tell it
        // from a real count.
        done(false, 0, "no star progress");
        return;
    }
    ladder->UpdateStarProgress(stars)
        .Then([done](int counted) { done(true, counted, {}); })
        .Catch([done](const std::string& error) { done(false, 0, error); });
}
// The number is cast to ModelType unchecked, so the caller has to pass one of its values.
void QueueRewardFly(int modelType, int count) {
    if (ItemModule* items = Module<ItemModule>()) items->AddModelFlyDic(static_cast<ModelType>(modelType), count);
}
void ShowWaiting(std::function<void()> shown) {
    SceneModule* scenes = Module<SceneModule>();
    if (!scenes) {
        shown();
        return;
    }
    // A waiting screen that fails to appear still runs `shown`; otherwise the step that waits
    // behind it would never start.
    scenes->showWaitting().Then([shown] { shown(); }).Catch([shown](const std::string&) { shown(); });
}
void HideWaiting() {
    if (SceneModule* scenes = Module<SceneModule>()) scenes->hideWaitting();
}
void ClearWinFlag() {
    GameWinTipV1::CurWin = false;
}
void ShowLoadError(bool goose) {
    // The text is fetched first and copied into the lambda, because the tip is shown after this
    // function has returned.
    const std::string error = LocalizationStringManager::Instance().GetLanguageByKey("Common_Error_1");
    SceneModule* scenes = Module<SceneModule>();
    // With no scene module there is no menu to go back to, so the tip goes up where the player is.
    if (!scenes) {
        SimpleTip::ShowTip(error, 3);
        return;
    }
    // The tip goes up on the menu the player is taken back to: shown in the level, it would go with the level.
    const auto tell = [error] { SimpleTip::ShowTip(error, 3); };
    if (goose) {
        scenes->LoadSceneAsync(std::string(ConstVariant::castleDaEmainScene), tell);
    } else {
        scenes->Jump2EntryScene().Then(tell);
    }
}
bool SlotTexturesReady() {
    // Without the theme service the slots keep their scene looks.
    BgTexManagerCastleIn* themes = First<BgTexManagerCastleIn>();
    // A theme service that is present has to have counted at least one finished load.
    return !themes || themes->loadZCL_BK_ImgDone > 0;
}
// A loadTp of 3 reads the goose themes through getCLImgInfoDae, any other value the common ones. A
// texture that is not set gives an empty name, so each of the three can be empty on its own.
SlotTextures SlotTexturesOf(int index, int loadTp) {
    BgTexManagerCastleIn* found = First<BgTexManagerCastleIn>();
    if (!found) return {};
    BgTexManagerCastleIn& themes = *found;
    const BgTexManagerCastleIn::ZCLImgInfo info =
        loadTp == 3 ? themes.getCLImgInfoDae(index) : themes.GetCLImgInfo(index);
    const auto sprite = [](const ThemeTextureRef& texture) { return texture ? texture->sprite : std::string(); };
    return {sprite(info.zcTex), sprite(info.lrTex), sprite(info.warningTex)};
}
void CountSlotTextureSetUp() {
    if (BgTexManagerCastleIn* themes = First<BgTexManagerCastleIn>()) ++themes->setUpRockSitTexState;
}

}  // namespace Tandu::Game::peers
