/*
 * Flies one icon per scored event into its main-menu button, then announces the next step of the
 * reward show. PlayActivityTween picks the button, sprite and punch number for each kind and
 * starts the Jump routines a tenth of a second apart, so flights overlap. Jump grows a cell, moves
 * it along an arc, hides it, punches the button through MainPanel::TweenDither and plays the
 * burst. The cells form a pool in cells_, which Cell fills on demand up to kCells and RestActivity
 * hides for reuse.
 */
#include "meta/events/VictoryShowActivity.h"

#include <cmath>

#include "content/audio/AudioManager.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "meta/menu/MainPanel.h"
#include "meta/menu/MenuUse.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(VictoryShowActivity)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::ModelType;

namespace {

constexpr float kGrowSeconds = 0.4f;
constexpr float kJumpSeconds = 0.5f;
constexpr float kBurstSeconds = 0.7f;
constexpr float kBetween = 0.1f;
// Counted after the kBetween wait that follows the last flight, so the next step is announced
// about 1.5 seconds after that flight began. A whole flight takes 0.4 + 0.5 + 0.7 = 1.6 seconds,
// so its burst is just ending then.
constexpr float kAfterAll = 1.4f;
/// How far beside its entry an icon starts, towards the middle of the screen, and how high it jumps.
constexpr float kBeside = 150;
constexpr float kBelow = -25;
constexpr float kJumpPower = 90;
// Punches of the main panel: race, hundredfold, flower.
constexpr int kPunchRace = 4;
// These numbers are case labels in MainPanel::TweenDither and must change together with them.
constexpr int kPunchHundredfold = 5;
constexpr int kPunchFlower = 6;

/// Layout places interface nodes from their anchored position, so a flying cell moves through it.
void Place(engine::Node& node, glm::vec3 local) {
    if (auto* rect = node.Find<engine::UiRect>()) {
        const glm::vec3 now = node.LocalPosition();
        rect->anchoredPosition += glm::vec2(local.x - now.x, local.y - now.y);
    }
    node.SetLocalPosition(local);
}

// Uses the node itself to turn a world position into a local one, then puts the old local position
// back. Without that step Place would measure a difference of zero and leave the anchored position
// behind.
void PlaceAt(engine::Node& node, glm::vec3 world) {
    const glm::vec3 before = node.LocalPosition();
    node.SetPosition(world);
    const glm::vec3 local = node.LocalPosition();
    node.SetLocalPosition(before);
    Place(node, local);
}

float Delta() {
    return engine::World::Current().GetClock().DeltaTime();
}

MainPanel* Menu() {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::MainPanel));
    return window ? dynamic_cast<MainPanel*>(window->viewBehaviour()) : nullptr;
}

}  // namespace

engine::Node* VictoryShowActivity::Cell(std::size_t index) {
    while (cells_.size() <= index && ActivityItem && cells_.size() < static_cast<std::size_t>(kCells)) {
        engine::Handle<engine::Node> made =
            engine::Clone(*ActivityItem, engine::Handle<engine::Node>(ActivityItem->Parent()));
        // A failed clone adds nothing to cells_, so without this exit the loop would not end.
        if (!made) break;
        made->SetActive(false);
        cells_.push_back(made);
    }
    return index < cells_.size() ? cells_[index].Get() : nullptr;
}

engine::Routine VictoryShowActivity::PlayActivityTween(engine::OrderedMap<ModelType, int> points,
                                                       std::vector<engine::Handle<engine::Node>> effects) {
    MainPanel* menu = Menu();
    std::size_t d = 0;
    for (const auto& [kind, count] : points) {
        UIButton* entry = nullptr;
        std::string sprite;
        int punch = 0;
        if (menu && kind == ModelType::Flower) {
            entry = menu->FlowerRankBtn.Get();
            sprite = "events/flower";
            punch = kPunchFlower;
        } else if (menu && kind == ModelType::Hundredfoldcollection) {
            entry = menu->HundredfoldCollectionBtn.Get();
            sprite = "icons/star";
            punch = kPunchHundredfold;
        } else if (menu && kind == ModelType::Playercompetition) {
            entry = menu->PlayerCompetitionBtn.Get();
            sprite = "events/start_race";
            punch = kPunchRace;
        }
        engine::Node* cell = Cell(d);
        // An event the menu does not show, or more events than cells: nothing flies for it.
        if (!entry || !entry->GetNode().ActiveInTree() || !cell) continue;
        if (auto* icon = cell->FindInChildren<engine::Image>(true)) icon->sprite = sprite;
        if (auto* label = cell->FindInChildren<engine::Text>(true)) label->text = "+" + std::to_string(count);
        const glm::vec3 target = entry->GetNode().Position();
        // Entries on the left start to their right, those on the right to their left.
        const float side = target.x < GetNode().Position().x ? kBeside : -kBeside;
        // Cells and bursts share the index d, which moves on only for a flight. If the first event
        // is skipped, the second still gets cell 0 and effects[0]. With too few effects the handle
        // is empty and Jump ends after the punch.
        const engine::Handle<engine::Node> burst = d < effects.size() ? effects[d] : engine::Handle<engine::Node>();
        StartRoutine(Jump(engine::Handle<engine::Node>(cell), target, side, burst, punch));
        ++d;
        co_await engine::Seconds(kBetween);
    }
    // Reached even when nothing flew, so the next step is still announced.
    co_await engine::Seconds(kAfterAll);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::GET_PROP);
    engine::Broadcast::Send("MN_VictoryShow_NextStep");
}

engine::Routine VictoryShowActivity::Jump(engine::Handle<engine::Node> cell, glm::vec3 target, float side,
                                          engine::Handle<engine::Node> burst, int punch) {
    if (!cell) co_return;
    cell->SetActive(true);
    PlaceAt(*cell, target);
    Place(*cell, cell->LocalPosition() + glm::vec3(side, kBelow, 0));
    const glm::vec3 from = cell->LocalPosition();
    // With the target at local (400, 300) and side -150, the cell starts at (250, 275) and heads
    // for (400, 275): only the sideways offset is taken back.
    const glm::vec3 to = from - glm::vec3(side, 0, 0);
    for (float elapsed = 0; elapsed < kGrowSeconds; elapsed += Delta()) {
        // The first pass sets scale 0 before the routine first waits, so the cell just shown is
        // not seen at full size.
        cell->SetLocalScale(elapsed / kGrowSeconds);
        co_await engine::NextFrame();
        // The node can be destroyed while the routine waits, so the handle is tested after each
        // wait.
        if (!cell) co_return;
    }
    cell->SetLocalScale(1);
    for (float elapsed = 0; elapsed < kJumpSeconds; elapsed += Delta()) {
        // t runs from 0 to just under 1; the lift is 0 at the start, 90 at t = 0.5 and close to 0
        // again at the end.
        const float t = elapsed / kJumpSeconds;
        // One jump: across to the entry on an arc.
        const float lift = kJumpPower * 4 * t * (1 - t);
        Place(*cell, from + (to - from) * t + glm::vec3(0, lift, 0));
        co_await engine::NextFrame();
        if (!cell) co_return;
    }
    cell->SetActive(false);
    if (MainPanel* menu = Menu()) menu->TweenDither(punch);
    if (!burst) co_return;
    burst->SetActive(true);
    PlaceAt(*burst, target);
    for (float elapsed = 0; elapsed < kBurstSeconds; elapsed += Delta()) {
        burst->SetLocalScale(0.5f + elapsed / kBurstSeconds);
        co_await engine::NextFrame();
        if (!burst) co_return;
    }
    burst->SetActive(false);
}

// Cells are hidden, not destroyed. A flight sets sprite, text, position and scale anew, so a cell
// stopped midway can be used again.
void VictoryShowActivity::RestActivity() {
    StopAllRoutines();
    for (const auto& cell : cells_)
        if (cell) cell->SetActive(false);
}
