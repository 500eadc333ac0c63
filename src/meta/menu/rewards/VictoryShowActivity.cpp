/*
 * Flies an icon with a "+count" label into the main panel's entry for each event that earned
 * points. PlayActivityTween drives it: it builds the cells on first use, reads the entries' world
 * positions, starts one cell per visible entry with a pause between them, then plays a sound and
 * broadcasts the next step. Each cell runs its own tween sequence, which continues while the
 * routine waits. RestActivity stops both the routine and the sequences and returns the cells to
 * the hidden, zero-scale state from which the next flight grows.
 */
#include "meta/menu/rewards/VictoryShowActivity.h"

#include "content/audio/AudioManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiSystem.h"
#include "meta/menu/MainPanel.h"
#include "ui/kit/UIPanelName.h"

ENGINE_COMPONENT(VictoryShowActivity)

using Tandu::Game::ModelType;

namespace {

constexpr float kGrowSeconds = 0.4f;
constexpr float kJumpSeconds = 0.5f;
constexpr float kAfterAll = 1.4f;
/// How far beside its entry an icon starts, towards the middle of the screen, and how high it jumps.
constexpr float kBeside = 150;
constexpr float kBelow = -25;
constexpr float kJumpPower = 90;
/// The count stands beside and below the icon, and rises this far as it fades.
constexpr glm::vec2 kCountBeside{40, -25};
constexpr float kCountRise = 50;
constexpr glm::vec2 kCountRest{50, 0};

// These values index activityName and activityEndPos as well as choosing the entry in EntryOf, so
// a new order has to be carried through all three.
enum IconIndex { kRace = 0, kHundredfold = 1, kFlower = 2 };
// Punches of the main panel: race, hundredfold, flower.
constexpr int kPunchRace = 4;
constexpr int kPunchHundredfold = 5;
constexpr int kPunchFlower = 6;

MainPanel* Main(bool open) {
    return rewardshow::PanelOf<MainPanel>(UIPanelName::MainPanel, open);
}

// Any index other than the first two falls to the flower entry, so callers must rule out -1
// beforehand, as PlayActivityTween does.
UIButton* EntryOf(MainPanel& main, int iconIndex) {
    switch (iconIndex) {
        case kRace:
            return main.PlayerCompetitionBtn.Get();
        case kHundredfold:
            return main.HundredfoldCollectionBtn.Get();
        default:
            return main.FlowerRankBtn.Get();
    }
}

}  // namespace

// Without ActivityObj nothing plays and the action is not called; otherwise the action runs when
// the icon lands, not when this returns.
void VictoryShowActivityItem::SetItem(int iconIndex, glm::vec3 endPos, engine::Handle<engine::Node> effect, int count,
                                      const std::string& atlas, std::function<void()> action) {
    if (!ActivityObj) return;
    ActivityObj->SetActive(true);
    if (ActivityIcon) {
        ActivityIcon->GetNode().SetActive(true);
        ActivityIcon->sprite = atlas + activityName[static_cast<std::size_t>(iconIndex)];
        // An unregistered sprite leaves the icon at its former size.
        if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && ui->Sprites().Has(ActivityIcon->sprite))
            ActivityIcon->SetNativeSize(ui->Sprites());
    }
    if (ActivityCountTmp) ActivityCountTmp->text = "+" + std::to_string(count);
    PlayTween(endPos, std::move(effect), std::move(action));
}

void VictoryShowActivityItem::PlayTween(glm::vec3 endPos, engine::Handle<engine::Node> effect,
                                        std::function<void()> action) {
    // The cell itself is put on the entry, so the positions below are offsets from the entry and
    // the flight ends at x = 0.
    rewardshow::PlaceWorld(*ActivityObj, endPos);
    // The icon starts beside its entry, on the side of the middle of the screen.
    const float side = endPos.x < ActivityObj->Parent()->Position().x ? kBeside : -kBeside;
    // For an entry left of the parent's centre the icon starts at (150, -25) and its count at
    // (190, -50); on the right the icon starts at (-150, -25).
    const glm::vec2 iconFrom{side, kBelow};
    const glm::vec2 iconTo{0, kBelow};
    const glm::vec2 countFrom = iconFrom + kCountBeside;
    const engine::Handle<engine::Node> icon(ActivityIcon ? &ActivityIcon->GetNode() : nullptr);
    const engine::Handle<engine::Node> count(ActivityCountTmp ? &ActivityCountTmp->GetNode() : nullptr);
    if (icon) rewardshow::PlaceLocal(*icon, iconFrom);
    if (count) rewardshow::PlaceLocal(*count, countFrom);
    // A former sequence must stop first, or two of them would move the same icon and count.
    if (tweenSequence) tweenSequence->Kill(false);
    tweenSequence = engine::tweens::MakeSequence();
    // Icon and count grow together from the zero scale left by RestItem, and the jump begins after
    // that.
    tweenSequence->Append(engine::tweens::Scale(icon, 1.0f, kGrowSeconds));
    tweenSequence->Join(engine::tweens::Scale(count, 1.0f, kGrowSeconds));
    // One jump across into the entry, on an arc.
    tweenSequence->Append(engine::tweens::To<float>(
        [] { return 0.0f; },
        [icon, iconFrom, iconTo](const float& t) {
            if (!icon) return;
            // The factor 4t(1 - t) is 0 at both ends and 1 halfway, so the arc peaks at
            // kJumpPower. From a start of (150, -25) the icon passes (75, 65) at t = 0.5.
            const float lift = kJumpPower * 4 * t * (1 - t);
            rewardshow::PlaceLocal(*icon, iconFrom + (iconTo - iconFrom) * t + glm::vec2(0, lift));
        },
        1.0f, kJumpSeconds));
    tweenSequence->Join(rewardshow::MoveLocal(count, countFrom + glm::vec2(0, kCountRise), kJumpSeconds));
    const engine::Handle<engine::Text> text = ActivityCountTmp;
    tweenSequence->Join(engine::tweens::ColourTo([text] { return text ? text->colour : engine::kClear; },
                                                 [text](const engine::Colour& colour) {
                                                     if (text) text->colour = colour;
                                                 },
                                                 engine::Colour(1, 1, 1, 0), kJumpSeconds));
    // This is the moment of landing: the burst shows, the entry is punched through the action, and
    // the icon disappears. The burst then stays for kBurstSeconds before OnComplete hides it.
    tweenSequence->AppendCallback([icon, effect, endPos, action = std::move(action)] {
        rewardshow::ShowBurst(effect, endPos);
        if (action) action();
        rewardshow::SetActive(icon, false);
    });
    tweenSequence->AppendInterval(rewardshow::kBurstSeconds);
    tweenSequence->OnComplete([effect] { rewardshow::SetActive(effect, false); });
}

// Undoes everything a flight changes, at whatever point it was stopped. The colour has to return
// to white because the fade leaves the count transparent, and the scales to 0 because the growth
// starts there.
void VictoryShowActivityItem::RestItem() {
    if (tweenSequence) tweenSequence->Kill(false);
    tweenSequence.reset();
    if (ActivityIcon) {
        ActivityIcon->GetNode().SetActive(false);
        ActivityIcon->GetNode().SetLocalScale(0);
    }
    if (ActivityCountTmp) {
        rewardshow::PlaceLocal(ActivityCountTmp->GetNode(), kCountRest);
        ActivityCountTmp->GetNode().SetLocalScale(0);
        ActivityCountTmp->colour = engine::kWhite;
        ActivityCountTmp->text.clear();
    }
    rewardshow::SetActive(ActivityObj, false);
}

void VictoryShowActivity::Init() {
    activityShowList.clear();
    // The template's child order matters: the first child carries the icon, the second the count.
    // A copy lacking either still works, since the later steps test both handles.
    for (const auto& copy : rewardshow::CopiesOf(ActivityItem.Get(), kCells)) {
        VictoryShowActivityItem cell;
        cell.ActivityObj = copy;
        if (copy->ChildCount() > 0)
            cell.ActivityIcon = engine::Handle<engine::Image>(copy->Child(0).Find<engine::Image>());
        if (copy->ChildCount() > 1)
            cell.ActivityCountTmp = engine::Handle<engine::Text>(copy->Child(1).Find<engine::Text>());
        copy->SetLocalScale(1);
        cell.RestItem();
        activityShowList.push_back(cell);
    }
    TakeEndPos();
}

// Without a main panel it returns false and leaves the stored positions as they were.
bool VictoryShowActivity::TakeEndPos() {
    MainPanel* main = Main(false);
    if (!main) return false;
    for (int index = 0; index < kCells; ++index)
        activityEndPos[static_cast<std::size_t>(index)] = rewardshow::PositionOf(EntryOf(*main, index), glm::vec3(0));
    return true;
}

// Both parameters are taken by value because the routine suspends between flights and must own
// them until it ends.
engine::Routine VictoryShowActivity::PlayActivityTween(engine::OrderedMap<ModelType, int> points,
                                                       rewardshow::Effects effects) {
    if (activityShowList.empty()) Init();
    MainPanel* main = Main(true);
    // Read again on each run, since Init may have been called before the main panel existed and
    // the entries may have moved.
    TakeEndPos();
    const engine::Handle<MainPanel> menu(main);
    // Counts the flights started, not the events seen, so a skipped event uses up no cell, effect
    // or pause.
    std::size_t d = 0;
    for (const auto& [kind, count] : points) {
        int iconIndex = -1;
        int punch = 0;
        if (kind == ModelType::Flower) {
            iconIndex = kFlower;
            punch = kPunchFlower;
        } else if (kind == ModelType::Hundredfoldcollection) {
            iconIndex = kHundredfold;
            punch = kPunchHundredfold;
        } else if (kind == ModelType::Playercompetition) {
            iconIndex = kRace;
            punch = kPunchRace;
        }
        // An event the menu does not show, or more events than cells: nothing flies for it.
        UIButton* entry = main && iconIndex >= 0 ? EntryOf(*main, iconIndex) : nullptr;
        if (!entry || !entry->GetNode().ActiveInTree() || d >= activityShowList.size()) continue;
        activityShowList[d].SetItem(iconIndex, activityEndPos[static_cast<std::size_t>(iconIndex)],
                                    rewardshow::EffectAt(effects, d), count, UIAtlas, [menu, punch] {
                                        if (MainPanel* panel = menu.Get()) panel->TweenDither(punch);
                                    });
        ++d;
        co_await engine::Seconds(rewardshow::kBetweenFlights);
    }
    // The wait exceeds the 0.9 seconds of growth and jump, so the last icon has landed before the
    // next step. It also runs when nothing flew, so the show still moves on.
    co_await engine::Seconds(kAfterAll);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::GET_PROP);
    engine::Broadcast::Send(rewardshow::kNextStep);
}

void VictoryShowActivity::RestActivity() {
    // The routine stops before the cells are reset, or it could start another flight afterwards. A
    // routine stopped early does not broadcast the next step.
    StopAllRoutines();
    for (VictoryShowActivityItem& cell : activityShowList) cell.RestItem();
}
