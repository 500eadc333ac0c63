/*
 * Shows the items of one show step in a grid and flies them to the places that use them. Init
 * fills the list of cells; PlayRewardItemTween then refreshes the landing points, fills a cell per
 * item, asks LandingOf for a target and a punch, and gives both to rewardItemTween, which builds
 * the flight. The flights are kept in rewardSequence, so that ResetCells can kill them before it
 * hides the cells. Init has to run before a play, since with no cells the loop ends at once and
 * nothing is shown.
 */
#include "meta/menu/rewards/VictoryShowRewardItem.h"

#include <algorithm>

#include "content/audio/AudioManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiSystem.h"
#include "level/ui/daeMainPanel.h"
#include "meta/menu/MainPanel.h"
#include "meta/menu/MallPanel.h"
#include "meta/menu/MenuUse.h"
#include "meta/menu/TopPanel.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/SceneModule.h"
#include "ui/kit/UIPanelName.h"

ENGINE_COMPONENT(VictoryShowRewardItem)

using Tandu::Game::daeMainPanel;

namespace {

// The times below add up for one flight: 0.1 + 0.2 + 0.1 + 0.1 + 0.4 lands an item 0.9 s after its
// cell appears.
constexpr float kSwell = 1.2f;
constexpr float kBeforeSwell = 0.1f;
constexpr float kSwellSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kHoldSeconds = 0.1f;
constexpr float kFlySeconds = 0.4f;
constexpr float kAfterLast = 1.3f;
/// The power counter is the fourth child of the top bar's first child.
constexpr std::size_t kPowerChild = 3;

// Item kinds of the item table.
constexpr int kLevelStartType = 2;
constexpr int kToolType = 3;
constexpr int kGooseType = 5;
constexpr int kPowerId = 2;
/// Tools of the tool kind that are power in fact: timed unlimited power.
constexpr std::array kPowerTools{10, 25, 29, 32, 35, 38, 41, 44};

// What the main and goose panels punch.
constexpr int kMainStartPunch = 2;
constexpr int kMainChallengePunch = 3;
constexpr int kGooseStartPunch = 1;
constexpr int kGooseLevelPunch = 2;
constexpr int kTopPowerPunch = 2;

// Opened only as a play starts; the punches and TakeTargets pass false and cope with null.
TopPanel* Top(bool open) {
    return rewardshow::PanelOf<TopPanel>(UIPanelName::TopPanel, open);
}

MainPanel* Main() {
    return rewardshow::PanelOf<MainPanel>(UIPanelName::MainPanel, false);
}

daeMainPanel* GooseMenu() {
    return rewardshow::PanelOf<daeMainPanel>(UIPanelName::DaEMainPanel, false);
}

// Without a scene module this answers false, and the items take the goose menu's targets.
bool InMainMenu() {
    auto* scenes = menu::Module<Tandu::Game::SceneModule>();
    return scenes && scenes->GetMainScene() == Tandu::Game::MainSceneType::Level;
}

// A missing parent or too few children give an empty handle, which SetItem and RestItem test
// before use.
template <class Part>
engine::Handle<Part> PartOf(engine::Node* parent, std::size_t index) {
    if (!parent || index >= parent->ChildCount()) return {};
    return engine::Handle<Part>(parent->Child(index).Find<Part>());
}

}  // namespace

void VictoryRewardItem::SetItem(const ItemData& item, const std::string& atlas) {
    if (RewardItemIcon) {
        RewardItemIcon->sprite = ShowRewardItem::IconOf("2", item.ItemId, atlas);
        // The native size is taken only from a sprite the UI system has; otherwise the picture
        // keeps the size it had.
        if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && ui->Sprites().Has(RewardItemIcon->sprite))
            RewardItemIcon->SetNativeSize(ui->Sprites());
    }
    // A count of 5 reads "+5"; a count of 0 leaves the text empty, which PlayRewardItemTween uses
    // to hide the count of a single tool.
    if (RewardItemTmp) RewardItemTmp->text = item.ItemCount == 0 ? std::string() : "+" + std::to_string(item.ItemCount);
}

// Scale zero on the content is what the next flight's swell grows from.
void VictoryRewardItem::RestItem() {
    if (RewardItemConetntObj) RewardItemConetntObj->SetLocalScale(0);
    if (RewardItemTmp) RewardItemTmp->text.clear();
    rewardshow::SetActive(RewardItemObj, false);
}

void VictoryShowRewardItem::Init() {
    rewardItemShowList.clear();
    for (const auto& copy : rewardshow::CopiesOf(RewardItem.Get(), kCells)) {
        VictoryRewardItem cell;
        cell.RewardItemObj = copy;
        engine::Node* content = copy && copy->ChildCount() > 0 ? &copy->Child(0) : nullptr;
        cell.RewardItemConetntObj = engine::Handle<engine::Node>(content);
        cell.RewardItemIcon = PartOf<engine::Image>(content, 0);
        cell.RewardItemTmp = PartOf<engine::Text>(content, 1);
        // CopiesOf leaves its copies at scale zero. In these cells the content does the swelling,
        // so the copy itself has to stand at full size or nothing inside it would show.
        copy->SetLocalScale(1);
        cell.RestItem();
        rewardItemShowList.push_back(cell);
    }
    TakeTargets();
}

// If the main panel is not there, hasEndPos_ stays false and the next play tries again. A text
// missing from the panel gives this node's own position instead.
void VictoryShowRewardItem::LevelInit() {
    MainPanel* main = Main();
    if (!main) return;
    endPos = {rewardshow::PositionOf(main->LevelTmp.Get(), GetNode().Position()),
              rewardshow::PositionOf(main->ChallengeTmp.Get(), GetNode().Position())};
    hasEndPos_ = true;
}

// Runs in Init and again at the start of a play, so points are picked up once their menu is there.
// A panel that is not found leaves its last points and flag as they were.
void VictoryShowRewardItem::TakeTargets() {
    // Each menu's points are taken where that menu is open; neither menu is opened for them.
    if (daeMainPanel* goose = GooseMenu()) {
        gooseEndPos = {rewardshow::PositionOf(goose->btnStart.Get(), GetNode().Position()),
                       rewardshow::PositionOf(goose->btnLevel.Get(), GetNode().Position())};
        hasGooseEndPos_ = true;
    }
    TopPanel* top = Top(false);
    engine::Node* bar = top && top->GetNode().ChildCount() > 0 ? &top->GetNode().Child(0) : nullptr;
    if (bar && bar->ChildCount() > kPowerChild) {
        powerEndPos = bar->Child(kPowerChild).Position();
        hasPowerEndPos_ = true;
    }
}

// The order of the tests decides. Tool 10 (kind 3) is in kPowerTools and flies to the power
// counter; tool 11 (kind 3) is not, and flies to the start button, with punch 2 in the main menu
// or 1 in the goose menu. Testing the kind before the list would send both to the button. An item
// without a table row counts as kind 0 and lands at the origin, unless it is power itself.
VictoryShowRewardItem::Landing VictoryShowRewardItem::LandingOf(const ItemData& item, bool mainMenu) const {
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    const auto row = items ? items->GetItemJson(item.ItemId) : nullptr;
    const int type = row ? row->Type : 0;
    const glm::vec3 origin = GetNode().Position();
    const auto topPunch = [] {
        if (TopPanel* top = Top(false)) top->TweenDither(kTopPowerPunch);
    };
    // The menu is looked up at the landing, not here, so one that has closed during the flight is
    // simply not punched.
    const auto menuPunch = [mainMenu](int mainKind, int gooseKind) -> std::function<void()> {
        if (mainMenu)
            return [mainKind] {
                if (MainPanel* main = Main()) main->TweenDither(mainKind);
            };
        return [gooseKind] {
            if (daeMainPanel* goose = GooseMenu()) goose->TweenDither(gooseKind);
        };
    };
    const auto& menuTargets = mainMenu ? endPos : gooseEndPos;
    const bool hasMenuTargets = mainMenu ? hasEndPos_ : hasGooseEndPos_;
    // Until a menu's points have been taken, its items fly to this node's own position.
    const glm::vec3 start = hasMenuTargets ? menuTargets[0] : origin;
    const glm::vec3 second = hasMenuTargets ? menuTargets[1] : origin;
    const glm::vec3 power = hasPowerEndPos_ ? powerEndPos : origin;
    const bool powerTool = std::ranges::find(kPowerTools, item.ItemId) != kPowerTools.end();
    // Power goes to its counter whatever kind the table gives it.
    if (item.ItemId == kPowerId) return {power, topPunch};
    if (type == kLevelStartType) return {start, {}};
    if (type == kToolType && powerTool) return {power, topPunch};
    if (type == kToolType) return {start, menuPunch(kMainStartPunch, kGooseStartPunch)};
    if (type == kGooseType) return {second, menuPunch(kMainChallengePunch, kGooseLevelPunch)};
    // Gold, card packs, chests and the rest land in the middle of the show.
    return {origin, {}};
}

// The caller passes an index below the number of cells, which is at most kCells, so posList is
// never read past its end; it has also checked that the cell has its object.
void VictoryShowRewardItem::rewardItemTween(std::size_t index, const VictoryRewardItem& cell, const Landing& landing,
                                            const engine::Handle<engine::Node>& effect) {
    const engine::Handle<engine::Node> item = cell.RewardItemObj;
    const engine::Handle<engine::Node> content = cell.RewardItemConetntObj;
    // A used cell still stands where its last flight ended, so it goes back to its grid place
    // before it is shown.
    rewardshow::PlaceLocal(*item, posList[index]);
    item->SetActive(true);
    // A burst where the item comes up.
    rewardshow::ShowBurst(effect, item->Position());
    auto sequence = NewSequence(rewardSequence);
    sequence->AppendInterval(kBeforeSwell);
    sequence->Append(engine::tweens::Scale(content, kSwell, kSwellSeconds));
    sequence->Append(engine::tweens::Scale(content, 1.0f, kSettleSeconds));
    sequence->AppendInterval(kHoldSeconds);
    auto fly = rewardshow::MoveWorld(item, landing.target, kFlySeconds);
    fly->SetEase(engine::Ease::InSine);
    sequence->Append(fly);
    // The handles are captured by value and tested at the landing, as the node may be gone by
    // then. The burst is placed before the item is hidden, at the point it has reached.
    sequence->AppendCallback([item, effect, punch = landing.punch] {
        if (item) rewardshow::ShowBurst(effect, item->Position());
        rewardshow::SetActive(item, false);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::GET_PROP);
        if (punch) punch();
    });
    // This wait keeps the sequence running after the landing, so that OnComplete hides the burst
    // 0.7 s later.
    sequence->AppendInterval(rewardshow::kBurstSeconds);
    sequence->OnComplete([effect] { rewardshow::SetActive(effect, false); });
}

engine::Routine VictoryShowRewardItem::PlayRewardItemTween(Tandu::Game::ItemList itemList, rewardshow::Effects effects,
                                                           bool isNext) {
    // The top bar is opened first, so that TakeTargets can find the power counter in it.
    Top(true);
    TakeTargets();
    if (!hasEndPos_) LevelInit();
    const bool mainMenu = InMainMenu();
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    std::size_t shown = 0;
    for (const Tandu::Game::ItemRef& entry : itemList) {
        // More items than cells: those that fit fly, and the show goes on.
        if (shown >= rewardItemShowList.size()) break;
        // An empty entry uses up no cell, burst or wait, because `shown` counts flights and not
        // list entries.
        if (!entry) continue;
        // A copy, so that clearing the count for display leaves the list's item as it was.
        ItemData item = *entry;
        const auto row = items ? items->GetItemJson(item.ItemId) : nullptr;
        // A single tool shows no count.
        if (row && row->Type == kToolType && item.ItemCount == 1) item.ItemCount = 0;
        VictoryRewardItem& cell = rewardItemShowList[shown];
        if (!cell.RewardItemObj) continue;
        cell.SetItem(item, UIAtlas);
        rewardItemTween(shown, cell, LandingOf(*entry, mainMenu), rewardshow::EffectAt(effects, shown));
        ++shown;
        co_await engine::Seconds(rewardshow::kBetweenFlights);
    }
    // The loop has already waited 0.1 s after the last start, so this ends 1.4 s after it, 0.5 s
    // after that item landed.
    co_await engine::Seconds(kAfterLast);
    if (!isNext) co_return;
    // The cells are cleared before the message goes out, so the next step does not start over
    // items still showing.
    ResetCells();
    engine::Broadcast::Send(rewardshow::kNextStep);
}

// Routines are stopped before the cells are reset; one still running here would go on filling and
// flying cells.
void VictoryShowRewardItem::RestRewardItem() {
    StopAllRoutines();
    ResetCells();
}

void VictoryShowRewardItem::ResetCells() {
    // The flights die first, or they would go on scaling and moving cells that have just been
    // reset.
    KillSequences(rewardSequence);
    for (VictoryRewardItem& cell : rewardItemShowList) cell.RestItem();
}
