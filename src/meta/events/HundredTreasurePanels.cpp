/*
 * Runs the screens of an elimination climb: a matching that gathers rivals, the climb from
 * platform to platform, a podium with coins and a rules page. In setPanelInfo the climb reads the
 * module's kept survivor number: zero draws the field at rest, anything else lays it out as it
 * stood before the step and lets PlayStep carry it to the current record. On the last platform
 * ClaimTreasure fetches the reward and hands a Result to the podium through the window's user
 * data. Tokens and icons are reset and reused. The routines' waits are matched by hand to tween
 * lengths, so a changed duration usually needs its wait changed too.
 */
#include "meta/events/HundredTreasurePanels.h"

#include <algorithm>
#include <cmath>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/widgets/UIUtils.h"

ENGINE_COMPONENT(HundredTreasurePlayerItem)
ENGINE_COMPONENT(HundredTreasurePanel)
ENGINE_COMPONENT(HundredTreasureMatchingPanel)
ENGINE_COMPONENT(HundredTreasureWinPanel)
ENGINE_COMPONENT(HundredTip)

using Qv::RDCenter::Vista::QvVista;
namespace game = Tandu::Game;
namespace tw = engine::tweens;

namespace {

constexpr int kRunning = 2;
constexpr float kTokenSize = 136;
constexpr float kLeanDegrees = 10;
constexpr float kJumpSwell = 1.25f;
constexpr float kFallSeconds = 0.5f;
constexpr float kSinkSeconds = 2.0f;
constexpr float kPlayerJumpSeconds = 0.3f;
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.35f;
constexpr float kCountSeconds = 0.6f;
constexpr float kAfterFallSeconds = 0.7f;
constexpr float kDivingSpread = 50;
constexpr const char* kTreasureActivity = "4";

// Where the tokens stand on each platform, bottom first, and how high they jump to reach it.
const Circle platformPoints[] = {{{193, 85}, 600}, {{0, 88}, 600},    {{-258, 139}, 800}, {{-180, 312}, 600},
                                 {{70, 360}, 700}, {{230, 448}, 600}, {{0, 530}, 600},    {{12, 655}, 600}};
// Arc heights of the jump onto each platform, indexed by the level reached. Rivals add a random
// amount on top, so their arcs differ from the player's.
constexpr float platformHeight[] = {50, 50, 50, 35, 50, 50, 35, 50};
// Where the fallers land in the sea below each platform left, in fall order, and their jump heights.
constexpr glm::vec2 platformDivingPoints[][3] = {
    {{190, 223}, {111, 179}, {18, 218}},  {{-69, 180}, {23, 240}, {-154, 49}}, {{-307, 294}, {-157, 209}, {-56, 228}},
    {{-156, 406}, {0, 230}, {-73, 189}},  {{18, 442}, {232, 329}, {175, 229}}, {{18, 442}, {160, 530}, {264, 563}},
    {{-159, 546}, {196, 575}, {-77, 441}}};
constexpr float platformDivingHeight[][3] = {{20, 20, 20}, {10, 20, 20}, {20, 20, 20}, {20, 30, 20},
                                             {20, 20, 20}, {20, 20, 20}, {20, 20, 20}};

// Reads a table with the index pulled to its nearest end, so a level past the tables cannot read
// outside them. In a table of eight, index 9 gives entry 7 and index -1 gives entry 0.
template <class T, std::size_t N>
const T& Clamped(const T (&table)[N], int index) {
    return table[std::clamp<int>(index, 0, static_cast<int>(N) - 1)];
}

int RandomRange(int low, int high) {
    return engine::World::Current().GetRandom().Range(low, high);
}

void Sound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

std::string ItemSprite(const std::string& atlas, int id) {
    return atlas + "item_" + std::to_string(id);
}

void SetSprite(engine::Image* image, const std::string& sprite, bool nativeSize = false) {
    if (!image) return;
    image->sprite = sprite;
    // The native size depends on the loaded sprites, so without a running interface system the
    // image keeps the size it has.
    if (nativeSize)
        if (engine::UiSystem* ui = engine::UiSystem::Current()) image->SetNativeSize(ui->Sprites());
}

void Place(engine::Node& node, glm::vec2 at) {
    if (auto* rect = node.Find<engine::UiRect>()) rect->anchoredPosition = at;
}

glm::vec2 PlaceOf(const engine::Node& node) {
    const auto* rect = node.Find<engine::UiRect>();
    return rect ? rect->anchoredPosition : glm::vec2(0);
}

/// Moves an interface node along one arc of the given height, easing in.
void JumpTo(engine::Node& node, glm::vec2 end, float height, float seconds, std::function<void()> landed) {
    auto* rect = node.Find<engine::UiRect>();
    // A node without an interface rectangle does not move, and its landing callback is never
    // called either, so nothing that hangs on the landing will run.
    if (!rect) return;
    const engine::Handle<engine::UiRect> moved(rect);
    const glm::vec2 start = rect->anchoredPosition;
    auto tween = tw::To<float>([] { return 0.0f; },
                               [moved, start, end, height](const float& t) {
                                   if (!moved) return;
                                   const glm::vec2 along = glm::mix(start, end, t);
                                   // The arc term is 0 at both ends and equals the full height at
                                   // t = 0.5, so the jump starts and lands exactly on its points.
                                   // With a height of 50 it adds 37.5 at t = 0.25 and 50 at the
                                   // middle.
                                   moved->anchoredPosition = along + glm::vec2(0, height * 4 * t * (1 - t));
                               },
                               1.0f, seconds);
    tween->SetEase(engine::Ease::InQuad);
    // Some jumps have nothing to do on landing, and an empty function must not be handed to the
    // tween.
    if (landed) tween->OnComplete(std::move(landed));
}

/// The role's own avatar and frame.
std::array<std::int32_t, 2> OwnAvatar() {
    auto* role = menu::Module<game::RoleModule>();
    return role ? role->GetRoleAvatarInfo() : std::array<std::int32_t, 2>{0, 0};
}

void OpenMenu() {
    for (std::string_view key : {UIPanelName::BottomPanel, UIPanelName::TopPanel, UIPanelName::MainPanel})
        QvVista::GetOrOpenPanelUIWindow(std::string(key));
}

}  // namespace

// ---- A token ------------------------------------------------------------------------------------------------------

void HundredTreasurePlayerItem::SetInfo(const std::string& avatar, const std::string& frame, glm::vec2 point) {
    // Undoes what an earlier use left behind: a sunk token is inactive, has its mask on and a
    // height of 0, and an interrupted jump can leave a tilt or a swollen scale. Every token laid
    // out by setPanelInfo passes through here first.
    GetNode().SetActive(true);
    if (AngleRect) AngleRect->SetLocalEuler(glm::vec3(0));
    GetNode().SetLocalScale(glm::vec3(1));
    if (Mask) Mask->SetEnabled(false);
    if (ItemRectTransform) ItemRectTransform->sizeDelta = {kTokenSize, kTokenSize};
    SetSprite(Avatar.Get(), avatar);
    SetSprite(AvatarFrame.Get(), frame);
    Place(GetNode(), point);
}

float HundredTreasurePlayerItem::LeanSign(glm::vec2 point) const {
    // Towards the side of the token the point lies on: the rectangle's left edge relative to its pivot.
    const float left = ItemRectTransform ? -ItemRectTransform->sizeDelta.x * ItemRectTransform->pivot.x : 0;
    // With a width of 136 and a pivot of 0.5 the edge is at -68, so a point at x = -258 leans to
    // the negative side, while x = 0 still counts as positive.
    return point.x > left ? 1.0f : -1.0f;
}

void HundredTreasurePlayerItem::TweenPlay(float height, glm::vec2 point, float seconds) {
    const float lean = LeanSign(point);
    const engine::Handle<engine::Node> node(&GetNode());
    const engine::Handle<engine::Node> angle = AngleRect;
    // The tilt goes to an inner node and the swell to the token itself, so the two do not disturb
    // each other. In a jump of 0.5 seconds it leans for 0.15, leans the other way until 0.3, and
    // straightens in the 0.15 after landing.
    if (angle) tw::Rotate(angle, {0, 0, kLeanDegrees * lean}, 0.3f * seconds);
    auto swell = tw::MakeSequence();
    swell->Append(tw::Scale(node, kJumpSwell, 0.5f * seconds));
    swell->Append(tw::Scale(node, 1.0f, 0.5f * seconds));
    tw::Launch(swell);
    // The delay equals the length of the first lean; a shorter one would leave two rotations
    // pulling at the same node.
    if (angle) tw::Rotate(angle, {0, 0, -kLeanDegrees * lean}, 0.3f * seconds)->SetDelay(0.3f * seconds);
    JumpTo(GetNode(), point, height, seconds, [angle, seconds] {
        Sound(AudioEnum::QUEST_LAND);
        if (angle) tw::Rotate(angle, glm::vec3(0), 0.3f * seconds);
    });
}

void HundredTreasurePlayerItem::TweenDeathPlay(float height, glm::vec2 point) {
    const float lean = LeanSign(point);
    // The random part can be negative, so a faller may first tip either way; the second rotation
    // then swings it to the opposite angle.
    const float angle = static_cast<float>(RandomRange(-15, 15)) * lean;
    const engine::Handle<engine::Node> node(&GetNode());
    if (AngleRect) tw::Rotate(AngleRect, {0, 0, angle}, 0.1f);
    if (AngleRect) tw::Rotate(AngleRect, {0, 0, -angle}, kFallSeconds)->SetDelay(0.1f);
    auto swell = tw::MakeSequence();
    swell->Append(tw::Scale(node, kJumpSwell, kFallSeconds / 2));
    swell->Append(tw::Scale(node, 1.0f, kFallSeconds / 2));
    tw::Launch(swell);
    const engine::Handle<HundredTreasurePlayerItem> self(this);
    // Sinking begins at the landing, not after a fixed wait. The handle is checked because the
    // token may be gone by then.
    JumpTo(GetNode(), point, height, kFallSeconds, [self] {
        if (self) self->StartRoutine(self->Sink());
    });
}

engine::Routine HundredTreasurePlayerItem::Sink() {
    Sound(AudioEnum::QUEST_FALL);
    engine::Handle<engine::Node> splash;
    if (DivingEffect && GetNode().Parent()) {
        // The splash is made beside the token and not inside it, so the mask and the shrinking
        // height do not cut it off.
        splash = engine::Clone(*DivingEffect, engine::Handle<engine::Node>(GetNode().Parent()));
        if (splash) {
            splash->SetActive(true);
            Place(*splash, PlaceOf(GetNode()));
        }
    }
    // The mask clips the pictures to the rectangle, whose height now runs from its current value
    // to 0, so the token seems to go under instead of being squashed.
    if (Mask) Mask->SetEnabled(true);
    if (ItemRectTransform) {
        const engine::Handle<engine::UiRect> rect = ItemRectTransform;
        tw::To<float>([rect] { return rect ? rect->sizeDelta.y : 0.0f; },
                      [rect](const float& h) {
                          if (rect) rect->sizeDelta.y = h;
                      },
                      0.0f, kSinkSeconds);
    }
    // The wait matches the shrink. The token is then switched off but not destroyed, so TokenAt
    // can hand it out again, while the splash is made anew each time and has to be destroyed here.
    co_await engine::Seconds(kSinkSeconds);
    GetNode().SetActive(false);
    GetNode().SetName(GetNode().Name() + "gg");
    if (splash) engine::Destroy(splash);
}

// ---- The climb ----------------------------------------------------------------------------------------------------

HundredTreasureShow HundredTreasurePanel::ShowOf(int kept, int survivors, int level) {
    // No kept number means there is no step to replay: the field stands on the current platform
    // and nobody falls.
    if (kept == 0) return {.platform = level, .standing = createMaxCount, .falling = 0};
    HundredTreasureShow show{.platform = level - 1};
    if (survivors >= createMaxCount) {
        show.standing = survivalMaxCount;
        show.falling = deathMaxCount;
        return show;
    }
    // A few eliminations show no fall; more show three.
    show.falling = kept - survivors > deathMaxCount ? deathMaxCount : 0;
    // Standing and falling together stay within createMaxCount. With deathMaxCount at three, going
    // from 9 to 4 loses five, so three fall and four stand if seven tokens fit; going from 6 to 4
    // loses two, so nobody falls and four stand.
    show.standing = survivors + show.falling > createMaxCount ? createMaxCount - show.falling : survivors;
    return show;
}

glm::vec2 HundredTreasurePanel::PointOn(int platform) const {
    // The circle is taken by clamped index, so a platform above the table shares the topmost
    // circle.
    return UIUtils::InCircle(Clamped(platformPoints, platform));
}

HundredTreasurePlayerItem* HundredTreasurePanel::TokenAt(std::size_t child) {
    if (!PlayerParent) return nullptr;
    // Clones the template until the asked child exists, so asking for child 5 of an empty parent
    // makes six. Tokens stay there for later openings. The result is null if the parent or
    // template is missing or the child has no token component, and callers check for it.
    while (PlayerParent->ChildCount() <= child && PlayerItem) {
        engine::Handle<engine::Node> made = engine::Clone(*PlayerItem, PlayerParent);
        if (!made) return nullptr;
    }
    if (PlayerParent->ChildCount() <= child) return nullptr;
    return PlayerParent->Child(child).Find<HundredTreasurePlayerItem>();
}

void HundredTreasurePanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] {
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::HundredTreasurePanel));
        // Back from a won level, the mascot cheers.
        if (const auto& won = MenuRoads::Get().peekWinFlag; won && won())
            engine::Broadcast::Send(MessageName::MN_MisilaAnimCon_WinPlay);
        OpenMenu();
    });
    menu::OnTap(TipBtn, [] { QvVista::OpenPanelUIWindow(std::string(UIPanelName::hundredTip)); });
    const engine::Handle<HundredTreasurePanel> self(this);
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->timeRefResh();
    });
    // The day's reload may end the event while the climb is open: the countdown then gives way to its end.
    for (const char* reload : {MessageName::ZeroPointTimeRefresh, MessageName::ZeroPointTimeRefreshFinish})
        subscriptions_.Listen<>(reload, [self] {
            if (self) self->zeroPointTimeRefresh();
        });
    const ConfigManager& config = ConfigManager::Instance();
    // Both limits are read before setPanelInfo, which uses them for the labels, for the survivor
    // number without a record and for spotting the last platform.
    hundredTreasureMaxLevel = config.HundredTreasureMaxLevel;
    hundredTreasureMaxCount = config.HundredTreasureMaxCount;
    // The last opening may have used more tokens than this one will. All are hidden first, and
    // setPanelInfo switches on just those it needs.
    if (PlayerParent)
        for (std::size_t i = 0; i < PlayerParent->ChildCount(); ++i) PlayerParent->Child(i).SetActive(false);
    setPanelInfo();
    Analytics::Inst().Report_activity_view(kTreasureActivity, 3);
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
    timeRefResh();
}

void HundredTreasurePanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), TipBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
    // Closing in the middle of a step would otherwise leave the mask up, as PlayStep lowers it
    // only at its end.
    menu::SetActive(TweenMask.Get(), false);
    survivalPlayerList.clear();
    deathPlayerList.clear();
    // The crumble effect is kept after its step and hangs on the platform's parent, so the close
    // has to remove it.
    if (effectObj) engine::Destroy(effectObj);
    effectObj = {};
    playing_ = false;
    if (auto* module = menu::Module<game::HundredTreasureModule>()) module->RestHundredTreasureOldResidualNumber();
}

void HundredTreasurePanel::timeRefResh() {
    // Once the event has ended, hundredTreasureCheck has written the finish text, and this guard
    // keeps the second tick from overwriting it.
    if (hundredTreasureState != kRunning || !TimeTmp) return;
    auto* times = menu::Module<game::ActivityTimeModule>();
    const std::int64_t left = times ? times->GetActivityDownTime(ActivityTimeType::HundredTreasure) : 0;
    TimeTmp->text = game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, left));
}

void HundredTreasurePanel::hundredTreasureCheck() {
    auto* module = menu::Module<game::HundredTreasureModule>();
    hundredTreasureState = module ? module->GetHundredTreasureState() : 1;
    if (TimeTmp && hundredTreasureState != kRunning) TimeTmp->text = menu::Localised("EventFinish");
}

void HundredTreasurePanel::zeroPointTimeRefresh() {
    hundredTreasureCheck();
}

void HundredTreasurePanel::setPanelInfo() {
    auto* module = menu::Module<game::HundredTreasureModule>();
    hundredTreasureCheck();
    data = module ? module->GetHundredTreasureData() : nullptr;
    const int kept = module ? module->GetHundredTreasureOldResidualNumber() : 0;
    // Without a record the field counts as complete at level 0, so the panel can still be drawn.
    const int survivors = data ? data->ResidualNumber : hundredTreasureMaxCount;
    const int level = data ? data->CurLevel : 0;
    const bool joined = data && data->IsStart;
    const bool rewardWaits = data && !data->ActivityReward.empty();
    // A treasure that waits on the last platform is claimed here, however its climb was seen before.
    const bool claimOnly = kept == 0 && rewardWaits && level == hundredTreasureMaxLevel;
    HundredTreasureShow show = ShowOf(kept, survivors, level);
    // A step at the bottom platform has no platform below it to come from: it plays from where the field stands.
    if (kept != 0 && level == 0) show.platform = 0;
    survivalPlayerList.clear();
    deathPlayerList.clear();

    const auto [avatar, frame] = OwnAvatar();
    if (HundredTreasurePlayerItem* me = TokenAt(0)) {
        // The player has child 0 for this layout, placed on the platform where the picture starts:
        // the one before the step if there is one to play. PlayStep later moves this child to the
        // end, so the same index may give another token next time, which is why all of them are
        // set up anew.
        me->SetInfo(ItemSprite(SpriteAtlas, avatar), ItemSprite(SpriteAtlas, frame), PointOn(show.platform));
        me->GetNode().SetName("me0");
        // The player stands while still in the climb and when the treasure is won.
        (joined || rewardWaits ? survivalPlayerList : deathPlayerList).emplace_back(me);
    }
    const bool playerStands = joined || rewardWaits;
    // The player is one of the tokens and is taken out of both counts. With 4 standing and 3
    // falling there are 6 rivals: if the player stands, 3 of them stand and 3 fall; if the player
    // is out, 4 stand and 2 fall beside the player.
    const int rivals = show.standing + show.falling - 1;
    const int standingRivals = show.standing - (playerStands ? 1 : 0);
    const auto& field = data ? data->HundredTreasureAIList : std::vector<HundredTreasureAIItem>{};
    for (int i = 0; i < rivals; ++i) {
        // Child 0 is the player's, so rival i uses child i + 1.
        HundredTreasurePlayerItem* token = TokenAt(static_cast<std::size_t>(i) + 1);
        if (!token) break;
        // Faces repeat when the record lists fewer rivals than there are tokens: with five listed,
        // rival 7 looks like entry 2. An empty list gives a default entry, and the test also
        // avoids a modulo by zero.
        const HundredTreasureAIItem rival =
            field.empty() ? HundredTreasureAIItem{} : field[static_cast<std::size_t>(i) % field.size()];
        token->SetInfo(ItemSprite(SpriteAtlas, rival.Avatar), ItemSprite(SpriteAtlas, rival.AvatarBox),
                       PointOn(show.platform));
        const bool stands = i < standingRivals;
        token->GetNode().SetName((stands ? "survival" : "death") + std::to_string(i));
        (stands ? survivalPlayerList : deathPlayerList).emplace_back(token);
    }

    for (std::size_t j = 0; j < PlatformTransform.size(); ++j) {
        const int index = static_cast<int>(j);
        // Before a step the platform being left is still needed; at rest it is gone. At level 4 a
        // step shows entries from 2 up, and PlayStep removes entry 2 at its end, while the resting
        // view starts at 3.
        const bool shown = kept != 0 ? index >= level - 2 : index > level - 2;
        menu::SetActive(PlatformTransform[j].Get(), shown);
    }
    const std::string maxLevel = "/" + std::to_string(hundredTreasureMaxLevel);
    const std::string maxCount = "/" + std::to_string(hundredTreasureMaxCount);
    if (kept == 0) {
        if (LevelTmp) LevelTmp->text = std::to_string(level) + maxLevel;
        if (RemainingPeopleTmp) RemainingPeopleTmp->text = std::to_string(survivors) + maxCount;
        if (claimOnly) ClaimTreasure();
        return;
    }
    // The labels start from the old values, so the step can count from them. At level 4 with 60
    // kept they begin with 3 and 60, and PlayStep brings them to the new ones.
    if (LevelTmp) LevelTmp->text = (level == 0 ? "0" : std::to_string(level - 1)) + maxLevel;
    if (RemainingPeopleTmp)
        RemainingPeopleTmp->text =
            (level == 0 ? std::to_string(hundredTreasureMaxCount) : std::to_string(kept)) + maxCount;
    StartRoutine(PlayStep(playerStands, kept));
}

engine::Routine HundredTreasurePanel::Pop(engine::Handle<engine::Text> text, std::string after) {
    if (!text) co_return;
    const engine::Handle<engine::Node> node(&text->GetNode());
    // The label grows for 0.35 seconds, changes its text at its largest, and shrinks for another
    // 0.35, so the swap is hidden by the movement.
    tw::Scale(node, glm::vec3(kPopScale, kPopScale, 0), kPopSeconds);
    co_await engine::Seconds(kPopSeconds);
    engine::Handle<engine::Node> burst;
    if (TmpEffectObj && node && node->Parent()) {
        burst = engine::Clone(*TmpEffectObj, engine::Handle<engine::Node>(node->Parent()));
        if (burst) {
            burst->SetActive(true);
            Place(*burst, PlaceOf(*node));
            // Siblings are drawn in order, so the first place puts the burst behind the label.
            burst->SetSiblingIndex(0);
        }
    }
    // An empty text means that someone else writes the label; for the survivors that is the number
    // tween in PlayStep.
    if (text && !after.empty()) text->text = after;
    if (node) tw::Scale(node, glm::vec3(1, 1, 0), kPopSeconds);
    co_await engine::Seconds(kPopSeconds);
    // Both tweens aim at a depth scale of 0, so the plain scale of one has to be put back at the
    // end.
    if (node) node->SetLocalScale(glm::vec3(1));
    if (burst) engine::Destroy(burst);
}

engine::Routine HundredTreasurePanel::PlayStep(bool survived, int kept) {
    playing_ = true;
    menu::SetActive(TweenMask.Get(), true);
    const int level = data ? data->CurLevel : 0;
    const int survivors = data ? data->ResidualNumber : 0;
    const float jump = Clamped(platformHeight, level);
    // If the player survived, the front of the list is the player's token, which jumps ahead of
    // the rest and is skipped in the loop below. If not, the front is a rival and the loop starts
    // at 0.
    std::size_t first = 0;
    if (survived && !survivalPlayerList.empty() && survivalPlayerList.front()) {
        survivalPlayerList.front()->TweenPlay(jump, PointOn(level), kPlayerJumpSeconds);
        first = 1;
        co_await engine::Seconds(kPlayerJumpSeconds);
    }
    float longest = 0;
    for (std::size_t i = first; i < survivalPlayerList.size(); ++i) {
        if (!survivalPlayerList[i]) continue;
        // The rivals leave together but take from 0.4 to about 0.6 seconds. The longest time is
        // remembered, so that the wait after the loop covers the last landing before anyone falls.
        const float seconds = static_cast<float>(RandomRange(20, 31)) * 0.02f;
        longest = std::max(longest, seconds);
        survivalPlayerList[i]->TweenPlay(jump + static_cast<float>(RandomRange(0, 30)), PointOn(level), seconds);
    }
    if (survived && !survivalPlayerList.empty() && survivalPlayerList.front()) {
        // The player's own token in front of the others.
        survivalPlayerList.front()->GetNode().SetAsLastSibling();
        StartRoutine(Pop(LevelTmp, std::to_string(level) + "/" + std::to_string(hundredTreasureMaxLevel)));
    }
    co_await engine::Seconds(longest);
    // The fallers dive into the sea below the platform left behind.
    const int left = std::max(0, level - 1);
    // Three is the width of the landing tables, so the bound also protects the lookup by j. The
    // player, when out, comes first in this list and therefore always gets a place.
    for (std::size_t j = 0; j < deathPlayerList.size() && j < 3; ++j) {
        if (!deathPlayerList[j]) continue;
        const glm::vec2 landing = UIUtils::InCircle(Circle(Clamped(platformDivingPoints, left)[j], kDivingSpread));
        deathPlayerList[j]->TweenDeathPlay(Clamped(platformDivingHeight, left)[j], landing);
    }
    StartRoutine(Pop(RemainingPeopleTmp, {}));
    const engine::Handle<engine::Text> count = RemainingPeopleTmp;
    const std::string maxCount = "/" + std::to_string(hundredTreasureMaxCount);
    // The tween's getter and setter share this number through the pointer, which keeps it alive
    // for as long as the tween needs it.
    auto shown = std::make_shared<int>(kept);
    tw::Number([shown] { return *shown; },
               [shown, count, maxCount](int value) {
                   *shown = value;
                   if (count) count->text = std::to_string(value) + maxCount;
               },
               survivors, kCountSeconds);
    // Slightly longer than the count of 0.6 seconds, so the exact number written next is not
    // overwritten by a late tween step.
    co_await engine::Seconds(kAfterFallSeconds);
    if (count) count->text = std::to_string(survivors) + maxCount;
    if (level - 1 > 0) {
        // Entry level - 2 is the platform numbered level - 1, the one just left: reaching level 4
        // takes away entry 2. At level 1 the tokens leave the bottom platform, which has no entry,
        // so nothing crumbles.
        const auto crumbled = static_cast<std::size_t>(level - 2);
        if (crumbled < PlatformTransform.size()) menu::SetActive(PlatformTransform[crumbled].Get(), false);
        if (crumbled < EffectObj.size() && EffectObj[crumbled] && crumbled < PlatformTransform.size() &&
            PlatformTransform[crumbled]) {
            // One crumble effect is held at a time. Overwriting the handle without destroying the
            // old node would leave that node in the scene.
            if (effectObj) engine::Destroy(effectObj);
            engine::Node* parent = PlatformTransform[crumbled]->Parent();
            effectObj = engine::Clone(*EffectObj[crumbled], engine::Handle<engine::Node>(parent));
            if (effectObj) {
                effectObj->SetActive(true);
                Place(*effectObj, PlaceOf(*PlatformTransform[crumbled]));
            }
        }
    }
    menu::SetActive(TweenMask.Get(), false);
    playing_ = false;
    // The treasure is claimed after the climb has been seen. An opening without a step claims from
    // setPanelInfo instead and never gets here, so one opening does not claim twice.
    if (survived && level == hundredTreasureMaxLevel) ClaimTreasure();
}

void HundredTreasurePanel::ClaimTreasure() {
    // The survivors and rivals are copied before the request, so the podium shows the climb that
    // was won even if the record changes while the answer is on its way.
    const auto survivors = data ? data->ResidualNumber : 0;
    const auto rivals = data ? data->HundredTreasureAIList : std::vector<HundredTreasureAIItem>{};
    auto* scenes = menu::Module<game::SceneModule>();
    engine::Promise<> shown = scenes ? scenes->showWaitting() : engine::Promise<>::Resolved();
    shown
        .Then([] {
            auto* module = menu::Module<game::HundredTreasureModule>();
            return module ? module->GetHundredTreasureReward()
                          : engine::Promise<std::string>::Rejected("the treasure is not there");
        })
        .Then(*this,
              [survivors, rivals](const std::string& reward) {
                  const game::ItemList items = game::ItemModule::StringConvertItemDataList(reward);
                  // The coins are the count of the first item in the reward; further items are not
                  // read, and an empty reward shows 0.
                  const int coins = items.empty() || !items.front() ? 0 : items.front()->ItemCount;
                  auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::HundredTreasureWinPanel));
                  // The podium's OnViewOpen looks for this object under the same key and type, so
                  // both places have to change together.
                  if (window)
                      window->GetUserData("_", true)->userObject =
                          HundredTreasureWinPanel::Result{.survivors = survivors, .coins = coins, .rivals = rivals};
              })
        .Catch([](const std::string& message) { engine::LogWarning("{}", message); })
        .Finally([] {
            // Runs after success and after failure, so a rejected claim does not leave the waiting
            // screen up. The module is looked up again because this happens later.
            if (auto* again = menu::Module<game::SceneModule>()) again->hideWaitting();
        });
}

// ---- The matching -------------------------------------------------------------------------------------------------

const std::vector<std::vector<glm::vec2>>& HundredTreasureMatchingPanel::posList() {
    // One list per ring, and the ring's index is also the index of its parent under Player. The
    // rings hold 3, 5 and 6 places, fourteen in all.
    static const std::vector<std::vector<glm::vec2>> rings = {
        {{-85, -338}, {85, -338}, {0, -311}},
        {{-174, -390}, {174, -390}, {-90, -417}, {90, -417}, {0, -388}},
        {{-240, -435}, {240, -435}, {-175, -471}, {175, -471}, {-96.5f, -495}, {107.5f, -495}}};
    return rings;
}

void HundredTreasureMatchingPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] {
        auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::HundredTreasurePanel));
        if (!window) return;
        // The menu and this panel are closed once the climb has been shown, so there is no moment
        // with an empty screen in between.
        window->GetUserData("_", true)->OnShowed = [] {
            for (std::string_view key : {UIPanelName::TopPanel, UIPanelName::BottomPanel, UIPanelName::MainPanel,
                                         UIPanelName::ActivityStartPanel, UIPanelName::HundredTreasureMatchingPanel})
                QvVista::ClosePanelUIWindow(std::string(key));
        };
    });
    // The icons are built once and kept for later openings. The flag falls only when Player
    // exists, so an opening without it leaves the building to the next one.
    if (isIinit && Player) {
        isIinit = false;
        hundredTreasureMaxCount = ConfigManager::Instance().HundredTreasureMaxCount;
        iconObj.assign(posList().size(), {});
        avatarBoxImage.assign(posList().size(), {});
        avatarImage.assign(posList().size(), {});
        for (std::size_t ring = 0; ring < posList().size() && ring < Player->ChildCount(); ++ring) {
            const engine::Handle<engine::Node> parent(&Player->Child(ring));
            for (glm::vec2 at : posList()[ring]) {
                if (!IconItem) break;
                engine::Handle<engine::Node> icon = engine::Clone(*IconItem, parent);
                if (!icon) continue;
                icon->SetActive(true);
                Place(*icon, at);
                icon->SetLocalScale(glm::vec3(0));
                iconObj[ring].push_back(icon);
                const bool pictured = icon->ChildCount() >= 2;
                // The three lists of a ring share their indices, so an icon without both pictures
                // still adds empty handles. Leaving them out would shift the pictures of all icons
                // after it.
                avatarBoxImage[ring].emplace_back(pictured ? icon->Child(0).Find<engine::Image>() : nullptr);
                avatarImage[ring].emplace_back(pictured ? icon->Child(1).Find<engine::Image>() : nullptr);
            }
        }
    }
    StartRoutine(Match());
}

void HundredTreasureMatchingPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (CloseBtn) CloseBtn->RemoveAllListeners();
    // Match grows icons and decorations from nothing, so they must be back at zero before the next
    // opening or they would already be visible.
    for (const auto& ring : iconObj)
        for (const auto& icon : ring)
            if (icon) icon->SetLocalScale(glm::vec3(0));
    for (const auto& decoration : ScaleObj)
        if (decoration) decoration->SetLocalScale(glm::vec3(0));
    menu::SetActive(Effect.Get(), false);
    // The pulse may be cut off while the label is enlarged.
    if (playerCount) playerCount->GetNode().SetLocalScale(glm::vec3(1));
    playing_ = false;
}

engine::Routine HundredTreasureMatchingPanel::Match() {
    playing_ = true;
    menu::SetActive(TweenMask.Get(), true);
    const auto [avatar, frame] = OwnAvatar();
    SetSprite(RoleAvatarImage.Get(), ItemSprite(SpriteAtlas, avatar));
    SetSprite(RoleAvatarBoxImage.Get(), ItemSprite(SpriteAtlas, frame));
    if (playerCount) playerCount->text = "1/100";
    // The last decoration is left out here because it grows together with the player's avatar.
    // With four, they start at 0, 0.2, 0.4 and 0.6 seconds. Writing i + 1 on the left keeps an
    // empty list from wrapping around below zero.
    for (std::size_t i = 0; i + 1 < ScaleObj.size(); ++i) {
        if (ScaleObj[i]) tw::Scale(ScaleObj[i], 1.0f, 0.2f);
        co_await engine::Seconds(0.2f);
    }
    if (!ScaleObj.empty() && ScaleObj.back()) tw::Scale(ScaleObj.back(), 1.0f, 0.2f);
    if (RoleAvatarImage && RoleAvatarImage->GetNode().Parent())
        tw::Scale(engine::Handle<engine::Node>(RoleAvatarImage->GetNode().Parent()), 1.0f, 0.2f);
    co_await engine::Seconds(0.2f);
    // The mask covers just the opening decorations; the count and the rivals' icons play after it
    // is down.
    menu::SetActive(TweenMask.Get(), false);

    auto* module = menu::Module<game::HundredTreasureModule>();
    const auto data = module ? module->GetHundredTreasureData() : nullptr;
    std::size_t k = 0;
    for (std::size_t ring = 0; ring < iconObj.size(); ++ring)
        for (std::size_t i = 0; i < iconObj[ring].size(); ++i) {
            if (!iconObj[ring][i] || !avatarBoxImage[ring][i] || !avatarImage[ring][i]) continue;
            const HundredTreasureAIItem rival =
                data && !data->HundredTreasureAIList.empty()
                    ? data->HundredTreasureAIList[k % data->HundredTreasureAIList.size()]
                    : HundredTreasureAIItem{};
            // Counts on across the rings, so the rivals do not start over in each one. With ten in
            // the record, the eleventh icon shows the first rival again. An icon that lacks a
            // picture uses up no rival.
            ++k;
            SetSprite(avatarBoxImage[ring][i].Get(), ItemSprite(SpriteAtlas, rival.AvatarBox));
            SetSprite(avatarImage[ring][i].Get(), ItemSprite(SpriteAtlas, rival.Avatar));
        }

    const engine::Handle<engine::Text> count = playerCount;
    const int most = hundredTreasureMaxCount;
    auto shown = std::make_shared<int>(1);
    // The eased count crawls at first and rushes at the end of its 1.4 seconds. It runs beside the
    // icon loop and is not tied to how many icons are out.
    tw::Number([shown] { return *shown; },
               [shown, count, most](int value) {
                   *shown = value;
                   if (count) count->text = std::to_string(value) + "/" + std::to_string(most);
               },
               most, 1.4f)
        ->SetEase(engine::Ease::InCubic);
    if (count) {
        // Four beats of 0.4 seconds last 1.6, so the effect lights up just after the count has
        // reached its end.
        auto beat = tw::MakeSequence();
        const engine::Handle<engine::Node> node(&count->GetNode());
        for (int i = 0; i < 4; ++i) {
            beat->Append(tw::Scale(node, 1.2f, 0.2f));
            beat->Append(tw::Scale(node, 1.0f, 0.2f));
        }
        const engine::Handle<engine::Node> effect = Effect;
        beat->OnComplete([effect] {
            if (effect) effect->SetActive(true);
        });
        tw::Launch(beat);
    }
    // The outer ring first; within a ring the last icon left always comes last.
    for (std::size_t ring = iconObj.size(); ring-- > 0;) {
        // A copy, because picked icons are erased from it while the ring itself must stay whole
        // for the close and for later openings.
        std::vector<engine::Handle<engine::Node>> pending = iconObj[ring];
        while (!pending.empty()) {
            const int pick = RandomRange(0, static_cast<int>(pending.size()) - 1);
            const engine::Handle<engine::Node> icon = pending[static_cast<std::size_t>(pick)];
            if (icon) tw::Scale(icon, 1.0f, 0.2f);
            pending.erase(pending.begin() + pick);
            co_await engine::Seconds(0.2f);
        }
    }
    // Fourteen icons at 0.2 seconds take 2.8, well past the end of the count, so this settles the
    // final text.
    if (count) count->text = std::to_string(most) + "/" + std::to_string(most);
    playing_ = false;
}

// ---- The podium ---------------------------------------------------------------------------------------------------

std::vector<float> HundredTreasureWinPanel::posList(int winners) {
    // Gives the horizontal places of the winners beside the player, so there is one fewer than the
    // winners and the row is centred on 0. Four winners give -134, 0 and 134; six are packed
    // closer, 93.5 apart. One winner, or more than six, gives no places.
    switch (winners) {
        case 2:
            return {0};
        case 3:
            return {-67, 67};
        case 4:
            return {-134, 0, 134};
        case 5:
            return {-201, -67, 67, 201};
        case 6:
            return {-187, -93.5f, 0, 93.5f, 187};
        default:
            return {};
    }
}

void HundredTreasureWinPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [this] {
        // The coins are copied before the windows close and are handed to the item module once the
        // main panel is shown.
        const int coins = rewardCount;
        for (std::string_view key : {UIPanelName::HundredTreasurePanel, UIPanelName::HundredTreasureWinPanel})
            QvVista::ClosePanelUIWindow(std::string(key));
        for (std::string_view key : {UIPanelName::BottomPanel, UIPanelName::TopPanel})
            QvVista::GetOrOpenPanelUIWindow(std::string(key));
        if (auto* main = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::MainPanel)))
            main->GetUserData("_", true)->OnShowed = [coins] {
                if (auto* items = menu::Module<game::ItemModule>())
                    items->AddModelFlyDic(game::ModelType::HundredTreasureCoin, coins);
            };
    });
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    // Without a passed result the podium opens with a default Result instead of failing.
    const Result result = record ? record->GetUserObject<Result>() : Result{};
    residualNumber = result.survivors;
    rewardCount = result.coins;
    if (DescTmp) {
        std::string desc = menu::Localised("Brellow_quest_reward_desc");
        // Replaces the first placeholder, three characters long, and leaves a translation without
        // one as it is.
        if (const auto at = desc.find("{0}"); at != std::string::npos)
            desc.replace(at, 3, std::to_string(residualNumber));
        DescTmp->text = desc;
    }
    // The player always has a place, and there are no more places than avatar images: with six
    // images, 9 survivors give 6 places and 0 survivors give 1. The inner maximum keeps the upper
    // bound from falling below the lower one when there are no images. The description above uses
    // the unlimited number.
    const int places = std::clamp(residualNumber, 1, static_cast<int>(std::max<std::size_t>(1, AvatarImage.size())));
    const auto [avatar, frame] = OwnAvatar();
    if (!AvatarImage.empty()) SetSprite(AvatarImage[0].Get(), ItemSprite(SpriteAtlas, avatar));
    if (!AvatarBoxImage.empty()) SetSprite(AvatarBoxImage[0].Get(), ItemSprite(SpriteAtlas, frame));
    const std::vector<float> row = posList(places);
    for (int i = 1; i < places && static_cast<std::size_t>(i) < AvatarImage.size(); ++i) {
        const auto rival = static_cast<std::size_t>(i - 1) < result.rivals.size()
                               ? result.rivals[static_cast<std::size_t>(i - 1)]
                               : HundredTreasureAIItem{};
        SetSprite(AvatarImage[static_cast<std::size_t>(i)].Get(), ItemSprite(SpriteAtlas, rival.Avatar));
        if (static_cast<std::size_t>(i) < AvatarBoxImage.size())
            SetSprite(AvatarBoxImage[static_cast<std::size_t>(i)].Get(), ItemSprite(SpriteAtlas, rival.AvatarBox));
        engine::Node* place = AvatarImage[static_cast<std::size_t>(i)]->GetNode().Parent();
        if (!place) continue;
        place->SetActive(true);
        // Rival i - 1 takes entry i - 1 of the row, since the player is not in it. When the row is
        // too short the place stays where it was.
        if (static_cast<std::size_t>(i - 1) < row.size()) Place(*place, {row[static_cast<std::size_t>(i - 1)], 0});
    }
    StartRoutine(Show(places));
}

engine::Routine HundredTreasureWinPanel::Show(int places) {
    menu::SetActive(TweenMask.Get(), true);
    if (RewardTmp) RewardTmp->text = "0";
    // The coin count runs beside the loop below and keeps its own time, so changing the
    // decorations' pace does not move it.
    StartRoutine(CountCoins());
    for (std::size_t i = 0; i < TweenObj.size(); ++i) {
        if (TweenObj[i]) tw::Scale(TweenObj[i], 1.0f, 0.3f)->SetEase(engine::Ease::InOutBack);
        co_await engine::Seconds(0.2f);
        // The avatars are tied to the loop's index: the player appears after the third decoration,
        // at 0.6 seconds, and the others after the fourth, from 0.9 on. TweenObj therefore needs
        // at least four entries for the whole podium to appear.
        if (i == 2 && !AvatarImage.empty() && AvatarImage[0] && AvatarImage[0]->GetNode().Parent()) {
            Sound(AudioEnum::NEW_FEATURES);
            tw::Scale(engine::Handle<engine::Node>(AvatarImage[0]->GetNode().Parent()), 1.0f, 0.3f);
            co_await engine::Seconds(0.1f);
        }
        if (i == 3) {
            for (int p = 1; p < places && static_cast<std::size_t>(p) < AvatarImage.size(); ++p) {
                engine::Node* place = AvatarImage[static_cast<std::size_t>(p)]->GetNode().Parent();
                // An inactive place is passed over without its pause, so the remaining winners
                // follow one another with no gap.
                if (!place || !place->ActiveSelf()) continue;
                tw::Scale(engine::Handle<engine::Node>(place), 1.0f, 0.3f);
                co_await engine::Seconds(0.1f);
            }
        }
    }
    co_await engine::Seconds(1.5f);
    menu::SetActive(TweenMask.Get(), false);
}

engine::Routine HundredTreasureWinPanel::CountCoins() {
    // The count starts as the player's avatar begins to grow and ends 0.6 seconds later. The exact
    // sum is then written, and the coin effect marks the end.
    co_await engine::Seconds(0.6f);
    const engine::Handle<engine::Text> reward = RewardTmp;
    auto shown = std::make_shared<int>(0);
    tw::Number([shown] { return *shown; },
               [shown, reward](int value) {
                   *shown = value;
                   if (reward) reward->text = std::to_string(value);
               },
               rewardCount, 0.6f);
    co_await engine::Seconds(0.6f);
    if (RewardTmp) RewardTmp->text = std::to_string(rewardCount);
    menu::SetActive(CoinEffect.Get(), true);
}

void HundredTreasureWinPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (CloseBtn) CloseBtn->RemoveAllListeners();
    for (const auto& decoration : TweenObj)
        if (decoration) decoration->SetLocalScale(glm::vec3(0));
    // Starts at 1 because place 0 belongs to the player. Switching the rivals' places off matters
    // for the next podium, which may have fewer winners and turns on just those it fills.
    for (std::size_t i = 1; i < AvatarImage.size(); ++i) {
        if (!AvatarImage[i]) continue;
        if (engine::Node* place = AvatarImage[i]->GetNode().Parent()) {
            place->SetLocalScale(glm::vec3(0));
            place->SetActive(false);
        }
    }
    menu::SetActive(CoinEffect.Get(), false);
}

// ---- The rules ----------------------------------------------------------------------------------------------------

void HundredTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] { QvVista::ClosePanelUIWindow(std::string(UIPanelName::hundredTip)); });
}

// Takes away the tap handler that OnViewOpen adds, so it does not outlast the opening it was made
// for.
void HundredTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (CloseBtn) CloseBtn->RemoveAllListeners();
}
