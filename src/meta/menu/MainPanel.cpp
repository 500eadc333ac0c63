/*
 * Runs the home screen: the start and goose buttons, the star progress bar and the reward show
 * after a won level. OnViewOpen fetches the unlock table, wires buttons and messages, styles the
 * start button, draws the bar and the text, and last asks whether a level was won. Full refresh
 * messages go through startPanelRefresh to refreshCallBack, which redraws bar and text.
 * systemUnlockInfoDic is the shared state that decides what a tap does, so it has to be fetched
 * before IsUnlocked is asked. TweenDither is where VictoryShowActivity punches the button an icon
 * lands on.
 */
#include "meta/menu/MainPanel.h"

#include <fmt/format.h>

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/MessageName.h"
#include "level/ui/GuidePanel.h"
#include "meta/menu/MallPanel.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/SceneModule.h"
#include "storage/Vlt.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"
#include "ui/widgets/UIUtils.h"

ENGINE_COMPONENT(MainPanel)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::SystemFunction;

namespace {

constexpr const char* kStarGuideKey = "guide_StarProgress";
constexpr int kIdleEvent = 1;
// Item types that have a case of their own in SetStarProgressData; other types use the item slot
// together with a count.
constexpr int kTimedItemType = 3;
constexpr int kCardPackType = 4;
constexpr int kChestType = 6;
constexpr const char* kGooseMenuScene = "DaEmainScene";
/// The guide's finger stands above the button it points at, turned to point down.
constexpr float kGuideFingerRise = 60;
constexpr float kGuideFingerTurn = 180;
/// The bounce of a button the mascot points at.
constexpr float kPointPunch = 0.2f;
constexpr float kPointPunchSeconds = 2.0f;
constexpr int kPointPunchVibrato = 8;

engine::Node* FindSceneObject(std::string_view name) {
    return engine::World::Current().Scenes().Active().Find(name);
}

// Only the first match is replaced, and text without one comes back unchanged. "Level {0}" with
// "{0}" and "12" gives "Level 12".
std::string Replace(std::string text, std::string_view from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// OnViewClose walks this list to remove listeners, so a button wired in OnViewOpen has to be in
// it. Unassigned handles yield null entries, which the caller skips.
std::vector<UIButton*> MainPanel::Buttons() const {
    return {StartBtn.Get(),
            ChallengeBtn.Get(),
            MascotBtn.Get(),
            FlowerRankBtn.Get(),
            HundredfoldCollectionBtn.Get(),
            PlayerCompetitionBtn.Get(),
            HundredTreasureBtn.Get(),
            StarProgressBtn.Get(),
            EndlessOperationPackageBtn.Get(),
            LimitTimeOperationPackageBtn.Get(),
            DailyGiftPackBtn.Get(),
            conditionPowerBtn.Get(),
            conditionLevelItemBtn.Get(),
            conditionGooseLevelItemBtn.Get()};
}

void MainPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // Fetched early because ShowStartLook and the win check below read it.
    if (auto* unlock = menu::Module<Tandu::Game::SystemUnlockModule>())
        systemUnlockInfoDic = unlock->GetSystemUnlockInfoDic();
    if (StartBtn) StartBtn->AddListener([this](UIButton&) { OnStartClick(); });
    if (ChallengeBtn) ChallengeBtn->AddListener([this](UIButton&) { OnChallengeClick(); });
    if (MascotBtn) MascotBtn->AddListener([](UIButton&) { engine::Broadcast::Send(MessageName::MN_Mascot_Tap); });

    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefreshFinish, [this] { startPanelRefresh(); });
    subscriptions_.Listen<>(MessageName::MN_MainRefresh, [this] { startPanelRefresh(); });
    subscriptions_.Listen<>(MessageName::MN_ChangeLanguage, [this] { refreshText(); });
    subscriptions_.Listen<>(MessageName::MN_StarProgressRefresh, [this] { starProgressRefresh(); });
    subscriptions_.Listen<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        MessageName::ServerTimeRefresh,
        [this](std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { isInit = false; });

    ShowStartLook();
    // Looked up by name only while model1's handle is empty. OnViewClose just hides both nodes, so
    // a later opening can show the same ones again.
    if (!model1) {
        model1 = engine::Handle<engine::Node>(FindSceneObject("Model1"));
        model2 = engine::Handle<engine::Node>(FindSceneObject("Model2"));
    }
    menu::SetActive(model1.Get(), true);
    menu::SetActive(model2.Get(), true);
    panelRefresh(false);
    StartRewardShowAfterWin();
}

void MainPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : Buttons())
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
    menu::SetActive(model1.Get(), false);
    menu::SetActive(model2.Get(), false);
    menu::SetActive(StarEffect.Get(), false);
}

// A function absent from the table counts as locked.
bool MainPanel::IsUnlocked(SystemFunction function) const {
    const auto found = systemUnlockInfoDic.find(function);
    return found != systemUnlockInfoDic.end() && found->second.IsUnlock;
}

std::string MainPanel::UnlockTip(SystemFunction function) const {
    const auto found = systemUnlockInfoDic.find(function);
    return found != systemUnlockInfoDic.end() ? found->second.UnlcokTip : std::string();
}

void MainPanel::ShowStartLook() {
    const bool open = IsUnlocked(SystemFunction::MainLevel);
    // grayUiMat works as a switch: while it is not set, a locked button is not greyed.
    if (auto* image = StartBtn ? StartBtn->GetNode().Find<engine::Image>() : nullptr) image->grey = !open && grayUiMat;
    if (LevelTmp) {
        const TextColourGradient& fill = open ? startTmpGrad : startGrayTmpGrad;
        LevelTmp->fillTop = fill.top;
        LevelTmp->fillBottom = fill.bottom;
        LevelTmp->outlineColour = open ? challengeTmpMat : challengeTmpGrayMat;
    }
    // The lock is only hidden here; while the level is locked it stays as it was.
    if (open) menu::SetActive(lockObj.Get(), false);
}

void MainPanel::StartRewardShowAfterWin() {
    const auto& takeWin = MenuRoads::Get().takeWinFlag;
    if (!takeWin || !takeWin()) return;
    if (auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel)))
        window->GetUserData("_", true)->userNumber = 1;
    // A key not yet saved reads as "1", so this step is taken on the first win seen with star
    // progress unlocked; storing "2" keeps it from being repeated.
    if (IsUnlocked(SystemFunction::StarProgress) && Kvt::Vlt::GetString(kStarGuideKey, "1") == "1") {
        Kvt::Vlt::SetString(kStarGuideKey, "2");
        if (auto* items = menu::Module<Tandu::Game::ItemModule>()) items->SetStarProgressInfo();
    }
}

void MainPanel::OnStartClick() {
    menu::PlayButtonSound();
    menu::CloseRewardShow();
    // Asked with Get, not GetOrOpen, so that the check does not open the guide it is meant to
    // close.
    if (QvVista::GetPanelUIWindow(std::string(UIPanelName::GuidePanel)))
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::GuidePanel));
    // Checked after the guide and the reward show are closed, so a tap on a locked button clears
    // them away too.
    if (!IsUnlocked(SystemFunction::MainLevel)) {
        SimpleTip::ShowTip(UnlockTip(SystemFunction::MainLevel), 3.0f);
        return;
    }
    const auto& roads = MenuRoads::Get();
    // Roads are callables that may be unset. Without currentLevel there is no level number to
    // choose a window by, while a missing isHardLevel just means the normal window.
    if (!roads.currentLevel) {
        engine::LogWarning("the level services are not there: no level to start");
        return;
    }
    const int level = roads.currentLevel();
    const bool hard = roads.isHardLevel && roads.isHardLevel(level);
    const std::string_view window = hard ? UIPanelName::DifficultChallengeWindow : UIPanelName::NomalChallengeWindow;
    QvVista::GetOrOpenPanelUIWindow(std::string(window));
}

void MainPanel::OnChallengeClick() {
    menu::PlayButtonSound();
    menu::CloseRewardShow();
    if (!IsUnlocked(SystemFunction::GooseMode)) {
        SimpleTip::ShowTip(UnlockTip(SystemFunction::GooseMode), 3.0f);
        return;
    }
    if (auto* scenes = menu::Module<Tandu::Game::SceneModule>()) scenes->LoadSceneAsync(kGooseMenuScene);
}

void MainPanel::closeWindow() {
    // This panel is in the list, so the call also closes the panel it is made on.
    for (auto menuPanel : {UIPanelName::TopPanel, UIPanelName::BottomPanel, UIPanelName::MainPanel})
        QvVista::ClosePanelUIWindow(std::string(menuPanel));
}

void MainPanel::startPanelRefresh() {
    if (auto* unlock = menu::Module<Tandu::Game::SystemUnlockModule>())
        systemUnlockInfoDic = unlock->GetSystemUnlockInfoDic();
    panelRefresh(false);
}

void MainPanel::GuideChallengeBtn() {
    // Without the button there is nothing to point at, so the guide is not opened.
    if (!ChallengeBtn) return;
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::GuidePanel));
    if (!window) return;
    Tandu::Game::guidePanelData guide;
    // The spotlight takes the goose button's own shape and size.
    if (!challengeBtnMask.empty())
        guide.sprite = challengeBtnMask;
    else if (auto* image = ChallengeBtn->GetNode().Find<engine::Image>())
        guide.sprite = image->sprite;
    if (auto* rect = ChallengeBtn->GetNode().Find<engine::UiRect>()) guide.size = rect->sizeDelta;
    guide.uiPos = ChallengeBtn->GetNode().Position();
    guide.isMultiLauguage = true;
    guide.bkText = "Guide_16";
    guide.fingerPos = ChallengeBtn->GetNode().Position();
    guide.fingerEase = {0, kGuideFingerRise};
    guide.fingerRot = kGuideFingerTurn;
    // The content goes into the user data of the window opened above, once all its fields are set.
    window->GetUserData("_", true)->userObject = guide;
}

void MainPanel::panelRefresh(bool) {
    refreshCallBack();
}

void MainPanel::refreshCallBack() {
    starProgressRefresh();
    refreshText();
}

void MainPanel::refreshText() {
    // A language change comes straight here and not through startPanelRefresh, so the unlock table
    // with its tips is fetched again.
    if (auto* unlock = menu::Module<Tandu::Game::SystemUnlockModule>())
        systemUnlockInfoDic = unlock->GetSystemUnlockInfoDic();
    if (!LevelTmp) return;
    const auto& road = MenuRoads::Get().currentLevel;
    // Without the level services the button still reads as the way to play.
    LevelTmp->key.clear();
    // With the key emptied the literal text stands, so a language change has to come back through
    // refreshText to be translated.
    LevelTmp->text = road ? Replace(menu::Localised("Main_StartBtn"), "{0}", std::to_string(road()))
                          : menu::Localised("Common_Play");
}

void MainPanel::starProgressRefresh() {
    auto* stars = menu::Module<Tandu::Game::StarProgressModule>();
    // Idle, or no event module: the bar shows no count and keeps its fill.
    if (!stars || stars->GetStarProgressState() == kIdleEvent) {
        if (ProgressBarTmp) ProgressBarTmp->text.clear();
        return;
    }
    int milestone = 0;
    int count = 0;
    const std::vector<int>& change = stars->GetStarProgressChangeInfo();
    // A pending change takes precedence over the stored data. Its first two entries are milestone
    // and count, and a shorter list is ignored. With neither source, milestone 0 is shown with
    // count 0.
    if (stars->IsUpdate() && change.size() >= 2) {
        milestone = change[0];
        count = change[1];
    } else if (const auto data = stars->GetStarProgressData()) {
        milestone = data->StarLevel;
        count = data->StarCount;
    }
    // The call also switches the reward icon to this milestone and returns the count needed to
    // reach it. Leaving on zero keeps the old bar and avoids dividing by it.
    const float needed = SetStarProgressData(milestone);
    if (needed <= 0) return;
    // needed is a float, which std::to_string would print with six decimals. A count of 15 with 20
    // needed fills the bar to 0.75.
    if (ProgressBarTmp) ProgressBarTmp->text = std::to_string(count) + "/" + fmt::format("{}", needed);
    if (uiMaskSlider) uiMaskSlider->fillAmount(static_cast<float>(count) / needed);
}

float MainPanel::SetStarProgressData(int starProgressLevel) {
    auto* stars = menu::Module<Tandu::Game::StarProgressModule>();
    // Without the module an empty table stands in, so the range check below fails and the result
    // is 0.
    const auto& rows =
        stars ? stars->GetStarProgressShowData() : std::vector<std::shared_ptr<Tandu::Game::Conf::Star_progress>>{};
    if (starProgressLevel < 0 || starProgressLevel >= static_cast<int>(rows.size()) ||
        !rows[static_cast<std::size_t>(starProgressLevel)]) {
        // A milestone the table lacks is skipped: the bar keeps what it showed.
        engine::LogError("no star progress row at {}", starProgressLevel);
        return 0;
    }
    const auto& row = *rows[static_cast<std::size_t>(starProgressLevel)];
    // All reward parts are hidden first, because the previous milestone may have used another slot
    // than the one chosen below. The casts give the different handle types one common base for the
    // list.
    for (engine::Component* part : {static_cast<engine::Component*>(StarProgressItemIcon.Get()),
                                    static_cast<engine::Component*>(StarProgressBoxIcon.Get()),
                                    static_cast<engine::Component*>(StarProgressCardPackIcon.Get()),
                                    static_cast<engine::Component*>(StarProgressRewardCount.Get())})
        menu::SetActive(part, false);
    menu::SetActive(StarProgressRewardCountBg.Get(), false);
    const std::vector<int> reward = row.RewardItem.value_or(std::vector<int>{});
    // Without a reward the slots stay hidden, but the needed count still goes back so that the bar
    // can be filled.
    if (reward.empty()) return static_cast<float>(row.CollectedNum);
    const int itemId = reward[0];
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    const auto json = items ? items->GetItemJson(itemId) : nullptr;
    const std::string sprite = ShowRewardItem::IconOf("1", itemId, SpriteAtlas);
    // Items and chests take their picture's own size; the card pack keeps the slot's.
    const auto show = [&sprite](engine::Image* icon, bool nativeSize) {
        if (!icon) return;
        menu::SetActive(icon, true);
        icon->sprite = sprite;
        // Resized only if the current UI system knows the sprite, since the size is taken from its
        // sprite set.
        if (engine::UiSystem* ui = engine::UiSystem::Current(); nativeSize && ui && ui->Sprites().Has(sprite))
            icon->SetNativeSize(ui->Sprites());
    };
    // A missing item record counts as type 0 and lands in the default case.
    switch (json ? json->Type : 0) {
        case kTimedItemType:
            show(StarProgressItemIcon.Get(), true);
            break;
        case kCardPackType:
            show(StarProgressCardPackIcon.Get(), false);
            break;
        case kChestType:
            show(StarProgressBoxIcon.Get(), true);
            break;
        default:
            menu::SetActive(StarProgressRewardCountBg.Get(), true);
            menu::SetActive(StarProgressRewardCount.Get(), true);
            // The second entry is the amount: a reward of {7, 3} reads "+3", and {7} alone reads
            // "+0".
            if (StarProgressRewardCount)
                StarProgressRewardCount->text = "+" + std::to_string(reward.size() > 1 ? reward[1] : 0);
            show(StarProgressItemIcon.Get(), true);
            break;
    }
    return static_cast<float>(row.CollectedNum);
}

glm::vec3 MainPanel::GetStarPosition() const {
    return StarIcon ? StarIcon->Position() : glm::vec3(0);
}

// VictoryShowActivity passes 4 for the race, 5 for hundredfold and 6 for the flower event, so
// these numbers are shared with its constants. Unknown numbers do nothing.
void MainPanel::TweenDither(int type) {
    engine::Component* target = nullptr;
    switch (type) {
        case 1:
            // StarIcon is a node and not a component, so it is punched directly instead of through
            // target.
            if (StarIcon) UIUtils::PunchScale(*StarIcon);
            return;
        case 2:
            target = StartBtn.Get();
            break;
        case 3:
            target = ChallengeBtn.Get();
            break;
        case 4:
            target = PlayerCompetitionBtn.Get();
            break;
        case 5:
            target = HundredfoldCollectionBtn.Get();
            break;
        case 6:
            target = FlowerRankBtn.Get();
            break;
        default:
            return;
    }
    if (target) UIUtils::PunchScale(target->GetNode());
}

void MainPanel::btnVirbration(int leftOrRight) {
    UIButton* target = leftOrRight == 1 ? StartBtn.Get() : leftOrRight == 2 ? ChallengeBtn.Get() : nullptr;
    // ChallengeBtn is needed even when the start button wobbles, because its scale sets the
    // strength. A side other than 1 or 2 leaves target null and ends here.
    if (!target || !ChallengeBtn) return;
    // A slow wobble as the mascot points, a fifth of the goose button's size; the button settles where it stood.
    const engine::Handle<engine::Node> node(&target->GetNode());
    // Read before the tween changes the scale, so that OnComplete can put back the exact value.
    const glm::vec3 rest = node->LocalScale();
    // With the goose button at scale 1 the punch is 0.2 on each axis.
    engine::tweens::PunchScale(node, ChallengeBtn->GetNode().LocalScale() * kPointPunch, kPointPunchSeconds,
                               kPointPunchVibrato, 0.0f)
        ->OnComplete([node, rest] {
            // The callback runs about two seconds later, when the button may be gone, so it holds
            // a handle and tests it.
            if (node) node->SetLocalScale(rest);
        });
}
