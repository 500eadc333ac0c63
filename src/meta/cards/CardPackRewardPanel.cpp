/*
 * Runs the opening of one card pack as a chain of timed tweens and routines driven by taps on a
 * single button. Opening the view reads the pack from the window's record, and the first tap
 * starts the tear, whose last callback sinks the pack and starts the routine that throws the cards
 * out and turns them. The second tap starts the routine that flies the cards away, closes the
 * window and broadcasts the next step. Two flags carry the state between these stages: isTween
 * blocks taps while a stage plays, and isOpenCardPack tells the first accepted tap from the
 * second. The cards, their rectangles and their backs are parallel lists joined by index, and
 * Shown() bounds the loops over them.
 */
#include "meta/cards/CardPackRewardPanel.h"

#include <algorithm>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "framework/events/MessageName.h"
#include "framework/timer/TimerMgr.h"
#include "meta/cards/CardItem.h"
#include "meta/menu/BottomPanel.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CardPackRewardPanel)
ENGINE_COMPONENT(cardAnimCon)

namespace tw = engine::tweens;

namespace {

constexpr float kPackY = -166;
constexpr float kPackEntryX = -550;
constexpr float kEntryHeight = 100;
constexpr float kEntrySeconds = 0.3f;
// Stands in for the tear clip's length when there is no animator to ask.
constexpr float kTearSeconds = 0.9f;
/// The tear's beats: the flash shows, the rip sounds, the flash grows; the pose blends into the tear meanwhile.
constexpr float kTearFlashAt = 0.2f;
// This delay and the next both count from the flash, not from the tap: the sound comes at 0.2 +
// 0.25 = 0.45 s, the growth at 0.2 + 0.5 = 0.7 s.
constexpr float kTearSoundAfter = 0.25f;
constexpr float kTearFlashGrowsAfter = 0.5f;
constexpr float kTearBlend = 0.1f;

/// The landing spots by number of cards, card i on entry i.
const std::array<std::vector<glm::vec2>, 5> kLandingSpots = {{
    {{0, -84}},
    {{-150, -68}, {150, -68}},
    {{-150, 138}, {150, 138}, {0, -230}},
    {{-150, 115}, {150, 115}, {-150, -230}, {150, -230}},
    {{-215, 114}, {0, 114}, {215, 114}, {-109, -185}, {109, -185}},
}};

// Gives null when the window is not found or its view is of another type, so callers test the
// result. The panel is looked up afresh at each use rather than kept.
BottomPanel* OpenBottomPanel() {
    auto* window = Qv::RDCenter::Vista::QvVista::GetPanelUIWindow(std::string(UIPanelName::BottomPanel));
    return window ? dynamic_cast<BottomPanel*>(window->viewBehaviour()) : nullptr;
}

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

/// Moves a rectangle along a jump: straight from where it is to `end`, lifted by `height` at the middle.
std::shared_ptr<engine::Tween> JumpTo(engine::Handle<engine::UiRect> rect, glm::vec2 end, float height, float seconds) {
    if (!rect) return nullptr;
    // The start is fixed here, when the tween is made, and the setter writes the whole position at
    // each step. Another tween on the same rectangle would be overwritten while this one runs.
    const glm::vec2 start = rect->anchoredPosition;
    return tw::To<float>([] { return 0.0f; },
                         [rect, start, end, height](const float& t) {
                             if (!rect) return;
                             // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the lift leaves
                             // the end points alone. With a height of 100, the rectangle is 75
                             // above the straight line at t = 0.25 and 100 above it halfway.
                             rect->anchoredPosition = glm::mix(start, end, t) + glm::vec2(0, height * 4 * t * (1 - t));
                         },
                         1.0f, seconds);
}

// Returns null for a null rectangle, so a caller that sets an ease or a completion must test the
// result first.
std::shared_ptr<engine::Tween> MoveTo(engine::Handle<engine::UiRect> rect, glm::vec2 end, float seconds) {
    if (!rect) return nullptr;
    return tw::To<glm::vec2>([rect] { return rect ? rect->anchoredPosition : glm::vec2(0); },
                             [rect](const glm::vec2& at) {
                                 if (rect) rect->anchoredPosition = at;
                             },
                             end, seconds);
}

engine::Handle<engine::Node> NodeOf(const engine::Component* component) {
    return component ? engine::Handle<engine::Node>(&component->GetNode()) : engine::Handle<engine::Node>();
}

}  // namespace

glm::vec2 CardPackRewardPanel::LandingSpot(int count, int i) {
    // The count is clamped to the table's rows and an index outside the row gives the origin. A
    // count of 7 uses the five-card row, where i = 3 lands at (-109, -185) and i = 5 at (0, 0).
    const int row = std::clamp(count, 1, kMostCards) - 1;
    const auto& spots = kLandingSpots[std::size_t(row)];
    return i >= 0 && i < static_cast<int>(spots.size()) ? spots[std::size_t(i)] : glm::vec2(0);
}

int CardPackRewardPanel::Shown() const {
    // Takes the shortest of the three parallel lists, so an index below the result is in range in
    // each of them and in the card list. Four cards with only three backs show three.
    const int cells = static_cast<int>(std::min({CardPackList.size(), CardPackListRect.size(), CardPackBg.size()}));
    return std::min({static_cast<int>(list.size()), kMostCards, cells});
}

void CardPackRewardPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (CloseBtn) CloseBtn->AddListener([this](UIButton&) { Tap(); });
    for (auto& cell : CardPackList)
        if (cell) cell->InitItem(IconSpriteAtlas, false, {});
    Game::CodexModule* codex = Codex();
    // Copied once per opening; startCardJumpTween looks the cards up in this copy to mark the new
    // ones.
    redCardIdList = codex ? codex->codexRedList : std::vector<int>{};
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    // Without a record the default tuple holds a null pack and two zero vectors, which leads to an
    // empty card list, level 1 and the entry from the left.
    const Show show = record ? record->GetUserObject<Show>() : Show{};
    const CardPackRef& pack = std::get<0>(show);
    list = pack ? pack->CardPackShowCardData : std::vector<std::shared_ptr<ShowCardData>>{};
    // A pack that names no row of the pack table takes the first look.
    packLevel = 1;
    if (pack) {
        const auto& packs = ConfigManager::Instance().collection_card_packLoader.DicItem;
        auto row = packs.find(pack->CardPackItemId);
        // Table levels are forced into 1 to 5, so a row with level 8 is treated as 5 and one with
        // level 0 as 1.
        if (row != packs.end() && row->second) packLevel = std::clamp(row->second->PackLevel, 1, kMostCards);
    }
    // The rectangles stay hidden until startCardJumpTween shows them one by one. The pack needs
    // showing again because CardJump hides it at its end.
    for (int i = 0; i < static_cast<int>(CardPackListRect.size()); ++i) SetActive(CardPackListRect[i].Get(), false);
    SetActive(Pack.Get(), true);
    SetUpStage();
    ShowTip(TipTmp.Get(), kOpenTip);
    SetActive(TearEffect.Get(), false);

    const glm::vec3 from = std::get<1>(show);
    const glm::vec3 scale = std::get<2>(show);
    constexpr float kNone = 1e-10f;
    // A tap tears the pack even while it jumps in.
    isTween = false;
    if (!Pack) return;
    engine::Node& node = Pack->GetNode();
    auto entry = tw::MakeSequence();
    // These are squared lengths, so each vector counts as zero when shorter than 0.00001. Both
    // must be zero for the panel's own entry; a start point or a scale alone takes the other
    // branch.
    if (glm::dot(from, from) < kNone && glm::dot(scale, scale) < kNone) {
        Pack->anchoredPosition = {kPackEntryX, kPackY};
        node.SetLocalScale(1.0f);
    } else {
        node.SetPosition(from);
        // The jump works on the anchored position, so the place just set on the node is read back
        // in local coordinates to make the jump start from there.
        Pack->anchoredPosition = glm::vec2(node.LocalPosition());
        node.SetLocalScale(scale);
        entry->Join(tw::Scale(NodeOf(Pack.Get()), 1.0f, kEntrySeconds));
    }
    entry->Join(JumpTo(Pack, {0, kPackY}, kEntryHeight, kEntrySeconds));
    entry->OnComplete([self = engine::Handle<CardPackRewardPanel>(this)] {
        if (!self) return;
        SetActive(self->Title.Get(), true);
        // A pack torn during its entry is left to its tear, which ends the wait and shows the hint itself.
        if (self->isOpenCardPack) return;
        SetActive(self->TipTmp.Get(), true);
        self->isTween = false;
    });
}

void CardPackRewardPanel::SetUpStage() {
    if (!PackStage) return;
    engine::Node& stage = *PackStage;
    stage.SetActive(true);
    // The stage hangs under the panel, whose scale is the interface's: it takes it back out, so that the pack and
    // its camera keep the sizes they were made with.
    stage.SetLocalScale(1.0f);
    // The local scale was set to 1 just before, so this reads only what the parents contribute. If
    // they scale by 0.5, the stage gets 2 and ends at 1. A zero or negative axis leaves the local
    // scale at 1 and avoids dividing by zero.
    const glm::vec3 outer = stage.LossyScale();
    if (outer.x > 0 && outer.y > 0 && outer.z > 0) stage.SetLocalScale(glm::vec3(1) / outer);
    stage.SetPosition(kStagePlace);
    // Levels count from 1 and the list from 0, so level 3 takes entry 2. A level beyond the list
    // gets white.
    const engine::Colour tint = packLevel >= 1 && packLevel <= static_cast<int>(CardPackMaterial.size())
                                    ? CardPackMaterial[std::size_t(packLevel - 1)]
                                    : engine::Colour{1, 1, 1, 1};
    for (engine::ModelRenderer* part : {CardPackMeshRenderer.Get(), CardPackSkinnedMMeshRenderer.Get()})
        if (part) part->tint = tint;
    if (TearAnimator) TearAnimator->Play(kIdle);
}

// An accepted tap tears the pack if it is still closed and otherwise collects the cards.
// isOpenCardPack stays set until the view closes, so the tear cannot start twice in one opening.
void CardPackRewardPanel::Tap() {
    if (isTween) return;
    PlayButton();
    if (!isOpenCardPack) {
        isOpenCardPack = true;
        startPlayCardPackTween();
        return;
    }
    StartRoutine(cardFlyCodex());
}

void CardPackRewardPanel::PlayTear(engine::ClipPlayer& animator, float crossfade) {
    // The state is added only when missing, so the same animator can be torn again on later
    // openings. cardAnimCon comes through here too.
    if (!animator.States().HasState(kTearState)) animator.States().AddState(kTearState, std::string(kTear));
    animator.EnterState(kTearState, crossfade);
}

void CardPackRewardPanel::startPlayCardPackTween() {
    isTween = true;
    SetActive(TipTmp.Get(), false);
    constexpr float kReferenceHeight = 1334;
    const float panelHeight =
        PanelRectTransform ? engine::UiRect::BoxOf(PanelRectTransform->GetNode()).Size().y : kReferenceHeight;
    // Below the foot of the screen, so that the cards rise out of the pack's mouth.
    const float y = -(std::max(panelHeight, 1.0f) * 0.5f + 166);
    // The seal rips off the top of the pack and tumbles away; a flash marks the tear, and once the seal is gone the
    // pack sinks out of sight.
    float tearSeconds = kTearSeconds;
    if (TearAnimator) {
        PlayTear(*TearAnimator, kTearBlend);
        // Asked after PlayTear, so that the current clip is the tear and not the idle sway.
        tearSeconds = TearAnimator->LengthOf(TearAnimator->CurrentClip());
    }
    auto tear = tw::MakeSequence();
    tear->AppendInterval(kTearFlashAt);
    tear->AppendCallback([self = engine::Handle<CardPackRewardPanel>(this)] {
        if (!self || !self->TearEffect) return;
        SetActive(self->TearEffect.Get(), true);
        self->TearEffect->SetLocalScale(glm::vec3(0.3f, 0.4f, 1));
    });
    tear->AppendInterval(kTearSoundAfter);
    tear->AppendCallback([] { PlaySound(AudioEnum::CARDPACK_OPEN); });
    tear->AppendInterval(kTearFlashGrowsAfter - kTearSoundAfter);
    tear->AppendCallback([self = engine::Handle<CardPackRewardPanel>(this)] {
        if (self && self->TearEffect) tw::Scale(self->TearEffect, 1.0f, 0.18f);
    });
    // The sink begins 0.2 s after the clip's length has passed: 0.7 + (0.9 - 0.5) = 1.1 s for a
    // 0.9 s tear. A clip shorter than 0.5 s still leaves 0.7 s, longer than the 0.3 s entry jump,
    // so a pack tapped during its entry is not moved by both tweens at once.
    tear->AppendInterval(std::max(0.0f, tearSeconds - kTearFlashGrowsAfter));
    tear->AppendCallback([self = engine::Handle<CardPackRewardPanel>(this), y] {
        if (!self) return;
        SetActive(self->TearEffect.Get(), false);
        auto sink = MoveTo(self->Pack, {0, y}, 0.3f);
        if (sink)
            sink->OnComplete([self, y] {
                if (self) self->StartRoutine(self->CardJump(y));
            });
    });
}

// Plays the cards' part in fixed waits that must match the tweens they cover. With five cards the
// throws take 0.2 + 5 × 0.2 = 1.2 s, the pack bobs at 1.95 s, the cards turn at 2.15 s, and taps
// count again at 3.15 s.
engine::Routine CardPackRewardPanel::CardJump(float y) {
    co_await engine::Seconds(0.2f);
    const int count = Shown();
    for (int i = 0; i < count; ++i) {
        // cardFlyCodex shrinks the rectangles to nothing and closing does not restore them, so a
        // reopened panel would otherwise grow its cards from zero.
        if (CardPackListRect[i]) CardPackListRect[i]->GetNode().SetLocalScale(1.0f);
        startCardJumpTween(i, LandingSpot(count, i), y);
        co_await engine::Seconds(0.2f);
    }
    // The last card left 0.2 s ago and flies for 0.75 s, so it has been lying still for 0.2 s when
    // this wait ends.
    co_await engine::Seconds(0.75f);
    auto sink = tw::MakeSequence();
    sink->Append(MoveTo(Pack, {0, y + 80}, 0.2f));
    sink->Append(MoveTo(Pack, {0, y - 330}, 0.2f));
    co_await engine::Seconds(0.2f);
    for (int i = 0; i < count; ++i) cardTween(i);
    // Covers the turn in cardTween, five steps of 0.1 s, so the sound falls as the cards come to
    // rest.
    co_await engine::Seconds(0.5f);
    PlaySound(AudioEnum::LINE_FULL);
    co_await engine::Seconds(0.5f);
    SetActive(Pack.Get(), false);
    SetActive(PackStage.Get(), false);
    isTween = false;
    ShowTip(TipTmp.Get(), kCollectTip);
    SetActive(TipTmp.Get(), true);
}

// Expects i below Shown(), since it indexes the lists without checking. A card without its data is
// treated as model 0 and quality 0.
void CardPackRewardPanel::startCardJumpTween(int i, glm::vec2 spot, float y) {
    const auto& card = list[std::size_t(i)];
    CardItem* cell = CardPackList[std::size_t(i)].Get();
    const int model = card && card->CardJson ? card->CardJson->ModelID : 0;
    const bool isNew = std::find(redCardIdList.begin(), redCardIdList.end(), model) != redCardIdList.end();
    // The card's glow comes from the panel's pools once the card lies face up.
    if (cell) cell->SetCardItemData(isNew, model, card, engine::Handle<engine::Node>{});
    engine::Handle<engine::UiRect> rect = CardPackListRect[std::size_t(i)];
    rect->anchoredPosition = {0, y + 136};
    const int quality = card && card->CardJson ? card->CardJson->Quality : 0;
    SetSprite(CardPackBg[std::size_t(i)].Get(), PackBackSprite(quality, IconSpriteAtlas));
    constexpr float kCardJumpHeight = 150;
    JumpTo(rect, spot, kCardJumpHeight, 0.75f);
    // The two scale steps add up to 0.3 + 0.45 = 0.75 s, the length of the jump, so the card
    // reaches its normal size as it lands.
    auto grow = tw::MakeSequence();
    grow->Append(tw::Scale(NodeOf(rect.Get()), 1.2f, 0.3f));
    grow->Append(tw::Scale(NodeOf(rect.Get()), 1.0f, 0.45f));
    SetActive(rect.Get(), true);
    // Face down while it flies: the face is hidden behind the back.
    if (cell) cell->GetNode().SetActive(false);
    SetActive(CardPackBg[std::size_t(i)].Get(), true);
}

void CardPackRewardPanel::cardTween(int i) {
    engine::Handle<engine::UiRect> rect = CardPackListRect[std::size_t(i)];
    engine::Handle<engine::Image> back = CardPackBg[std::size_t(i)];
    engine::Handle<CardItem> cell = CardPackList[std::size_t(i)];
    if (!rect) return;
    // The card turns over: it narrows to its edge showing the back, and widens again showing its face.
    auto turn = tw::MakeSequence();
    turn->Append(tw::Scale(NodeOf(rect.Get()), glm::vec3(1.3f, 1.3f, 1), 0.1f));
    turn->Append(tw::Scale(NodeOf(rect.Get()), glm::vec3(0.02f, 1.3f, 1), 0.1f));
    // Back and face are swapped while the card is at 0.02 of its width, where the change does not
    // show. Swapping at another step would make the face pop into view.
    turn->AppendCallback([back, cell] {
        SetActive(back.Get(), false);
        if (cell) cell->GetNode().SetActive(true);
    });
    turn->Append(tw::Scale(NodeOf(rect.Get()), glm::vec3(1.3f, 1.3f, 1), 0.1f));
    turn->AppendCallback([self = engine::Handle<CardPackRewardPanel>(this), i] {
        if (self) self->ShowFlipBurst(i);
    });
    turn->AppendInterval(0.1f);
    turn->Append(tw::Scale(NodeOf(rect.Get()), glm::vec3(1, 1, 1), 0.1f));
}

void CardPackRewardPanel::ShowFlipBurst(int i) {
    if (EffectObj.empty() || !EffectObj.back()) return;
    const auto& card = list[std::size_t(i)];
    const int quality = card && card->CardJson ? card->CardJson->Quality : 0;
    // Below the first glowing quality this subtraction wraps to a huge number; the quality test in
    // the condition comes first and rejects it. Quality 4 gives 1, the second template and the
    // second pool. Quality 6 gives 3, past the last pool, so only the burst shows.
    const std::size_t glow = std::size_t(quality - CardItem::kEffectQuality);
    // The templates end with the burst, so the glows are the entries before it.
    if (quality >= CardItem::kEffectQuality && glow < bgEffectList.size() && glow + 1 < EffectObj.size() &&
        EffectObj[glow])
        ShowOver(i, bgEffectList[glow], *EffectObj[glow], quality == 4 ? kQuality4GlowRise : 0);
    ShowOver(i, flopEffectList, *EffectObj.back(), kFlipBurstRise);
}

void CardPackRewardPanel::ShowOver(int i, std::vector<engine::Handle<engine::Node>>& pool, const engine::Node& made,
                                   float rise) {
    engine::Handle<engine::UiRect> rect = CardPackListRect[std::size_t(i)];
    if (!rect || !EffectParent) return;
    engine::Handle<engine::Node> effect;
    // An effect counts as idle when its node is inactive, and empty handles are skipped. Two
    // quality-4 cards in one pack need two glows: the first is still active when the second card
    // turns, so another is cloned and joins the pool.
    for (auto it = pool.rbegin(); it != pool.rend() && !effect; ++it)
        if (*it && !(*it)->ActiveSelf()) effect = *it;
    if (!effect) {
        effect = engine::Clone(made, EffectParent);
        if (!effect) return;
        pool.push_back(effect);
    }
    effect->SetPosition(rect->GetNode().Position());
    // The rise is added in local units after the effect has been put on the card, so the local
    // position read here is already the card's.
    if (auto* at = effect->Find<engine::UiRect>())
        at->anchoredPosition = glm::vec2(effect->LocalPosition()) + glm::vec2(0, rise);
    effect->SetActive(true);
}

// Only deactivates, which is what returns effects to their pools for ShowOver to reuse. The clones
// are reached as children of EffectParent, so an effect placed elsewhere would stay visible.
void CardPackRewardPanel::HideEffects() {
    if (EffectParent)
        for (std::size_t i = 0; i < EffectParent->ChildCount(); ++i) EffectParent->Child(i).SetActive(false);
    for (auto& effect : FlyEffectObj) SetActive(effect.Get(), false);
}

engine::Routine CardPackRewardPanel::cardFlyCodex() {
    isTween = true;
    SetActive(Title.Get(), false);
    SetActive(TipTmp.Get(), false);
    if (CloseBg) CloseBg->colour = {0, 0, 0, 0};
    HideEffects();
    // The cards go into the bottom bar's collection button, or to the screen's foot when the bar is not there.
    BottomPanel* bottom = OpenBottomPanel();
    if (FlyTarget && bottom && bottom->CodexBtnItem) {
        FlyTarget->GetNode().SetPosition(bottom->CodexBtnItem->GetNode().Position());
        // The target is handed to the cards as their own anchored position, so FlyTarget and the
        // card rectangles must be laid out in the same frame. Reading the local position back
        // turns the button's place into that frame.
        FlyTarget->anchoredPosition = glm::vec2(FlyTarget->GetNode().LocalPosition());
    }
    const glm::vec2 target = FlyTarget ? FlyTarget->anchoredPosition : glm::vec2(0, -600);
    const int count = Shown();
    for (int i = 0; i < count; ++i) {
        engine::Handle<engine::UiRect> rect = CardPackListRect[std::size_t(i)];
        if (auto move = MoveTo(rect, target, 0.6f)) {
            move->SetEase(engine::Ease::InBack);
            // Each card that arrives makes the collection button jump.
            move->OnComplete([] {
                if (BottomPanel* bar = OpenBottomPanel()) bar->TweenDither();
            });
        }
        if (rect) tw::Scale(NodeOf(rect.Get()), 0.0f, 0.6f)->SetEase(engine::Ease::InBack);
        PlaySound(AudioEnum::GET_PROP);
        co_await engine::Seconds(0.1f);
    }
    // The last card leaves 0.1 s before the loop ends and flies for 0.6 s, so it arrives 0.1 s
    // before this wait is over. With five cards the flash comes at 0.5 + 0.6 = 1.1 s.
    co_await engine::Seconds(0.6f);
    // A flash where the cards went in.
    for (auto& effect : FlyEffectObj) {
        if (!effect) continue;
        if (auto* at = effect->Find<engine::UiRect>()) at->anchoredPosition = target;
        effect->SetActive(true);
    }
    co_await engine::Seconds(0.2f);
    isTween = false;
    SetActive(Title.Get(), true);
    // Neither opening nor closing the view sets this colour, so the next opening relies on the
    // dark background being put back here.
    if (CloseBg) CloseBg->colour = {0, 0, 0, 0.9f};
    SetActive(TipTmp.Get(), true);
    // The close is requested before the message goes out, so a receiver that opens another panel
    // acts after it. Nothing of this panel is used from here on.
    Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(std::string(UIPanelName::CardPackRewardPanel));
    engine::Broadcast::Send(MessageName::MN_VictoryShow_NextStep);
}

void CardPackRewardPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Both flags are cleared so that the next opening's first tap tears the pack again, even if
    // this view closed in the middle of a stage.
    isOpenCardPack = false;
    isTween = false;
    SetActive(TipTmp.Get(), false);
    SetActive(Title.Get(), false);
    for (auto& rect : CardPackListRect) SetActive(rect.Get(), false);
    // OnViewOpen adds a listener each time; without this a reopened panel would run Tap twice for
    // one press.
    if (CloseBtn) CloseBtn->RemoveAllListeners();
    SetActive(TearEffect.Get(), false);
    HideEffects();
    if (TearAnimator) TearAnimator->Stop();
    SetActive(PackStage.Get(), false);
}

// The promise is resolved by a timer set to the clip's length, not by the animator. Without an
// animator it is returned already resolved, so a caller waiting on it goes straight on.
engine::Promise<> cardAnimCon::playCardAnim() {
    engine::Promise<> done;
    if (!animator) {
        done.Resolve();
        return done;
    }
    CardPackRewardPanel::PlayTear(*animator);
    const float length = animator->LengthOf(animator->CurrentClip());
    Qv::RDCenter::TimerMgr::Inst().Register(length, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
                                            [done] { done.Resolve(); });
    return done;
}

}  // namespace Tandu::Cards
