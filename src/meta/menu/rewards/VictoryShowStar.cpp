/*
 * Plays the star step as one sequence: swell, burst, flight and landing, where the landing raises
 * the message that starts the next step. PlayStarTween asks Target for the landing point and keeps
 * the sequence in starSequence, which KillStar drops before a new flight or a reset. A play does
 * not put the nodes back itself; it starts from the place, scale and angle that RestStar sets.
 */
#include "meta/menu/rewards/VictoryShowStar.h"

#include "content/audio/AudioManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "meta/events/StarProgressPanels.h"
#include "meta/menu/MainPanel.h"
#include "ui/kit/UIPanelName.h"

ENGINE_COMPONENT(VictoryShowStar)

namespace {

// The landing comes at 0.3 + 0.1 + 0.2 + 0.7 = 1.3 s.
constexpr float kSwell = 1.5f;
constexpr float kSwellSeconds = 0.3f;
constexpr float kSettle = 1.3f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kHoldSeconds = 0.2f;
constexpr float kFlySeconds = 0.7f;
constexpr float kLandedScale = 0.7f;
/// Half a turn as it flies.
constexpr glm::vec3 kSpin{0, 0, -180};
constexpr glm::vec2 kRestPlace{0, -200};
/// The star road's guide step during which stars land on the road itself.
constexpr const char* kRoadGuideStep = "4";

MainPanel* Main() {
    return rewardshow::PanelOf<MainPanel>(UIPanelName::MainPanel, false);
}

}  // namespace

// Tries the road's star during the guide step, opening the road panel if needed, then the main
// menu's star icon, then the start button. Without a main panel the star flies to this node's own
// position.
glm::vec3 VictoryShowStar::Target() const {
    if (stars::GuideStep() == kRoadGuideStep) {
        auto* road = rewardshow::PanelOf<StarProgressPanel>(UIPanelName::StarProgressPanel, true);
        if (road && road->StarObj) return road->StarObj->Position();
    }
    MainPanel* main = Main();
    // While the star bar is hidden its icon is too: the star lands on the start button instead.
    if (main && main->StarIcon && main->StarIcon->ActiveInTree()) return main->GetStarPosition();
    return rewardshow::PositionOf(main ? main->StartBtn.Get() : nullptr, GetNode().Position());
}

void VictoryShowStar::PlayStarTween(int count) {
    // Without a star there is nothing to fly, but the message still goes out, or the show would
    // stop at this step.
    if (!Star) {
        engine::Broadcast::Send(rewardshow::kNextStep);
        return;
    }
    KillStar();
    if (StarCountTmp) StarCountTmp->text = "+" + std::to_string(count);
    Star->SetActive(true);
    // The target is measured once, before the swell, so the flight does not follow a menu that
    // moves meanwhile.
    const glm::vec3 target = Target();
    starSequence = MakeSequence();
    auto& sequence = starSequence;
    sequence->Append(engine::tweens::Scale(StarContent, kSwell, kSwellSeconds));
    sequence->AppendCallback([effect = StarStartEffect, star = Star] {
        if (star) rewardshow::ShowBurst(effect, star->Position());
    });
    sequence->Append(engine::tweens::Scale(StarContent, kSettle, kSettleSeconds));
    sequence->AppendInterval(kHoldSeconds);
    auto fly = rewardshow::MoveWorld(Star, target, kFlySeconds);
    fly->SetEase(engine::Ease::InBack);
    sequence->Append(fly);
    auto spin = engine::tweens::Rotate(StarSprite, kSpin, kFlySeconds);
    spin->SetEase(engine::Ease::InBack);
    // Joined to the flight and just as long, so the turn and the shrinking below end as the star
    // lands.
    sequence->Join(spin);
    auto shrink = engine::tweens::Scale(StarContent, kLandedScale, kFlySeconds);
    shrink->SetEase(engine::Ease::InBack);
    sequence->Join(shrink);
    sequence->AppendCallback([star = Star, landing = StarEndEffect] {
        if (star) rewardshow::ShowBurst(landing, star->Position());
        rewardshow::SetActive(star, false);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::GET_PROP);
        if (MainPanel* main = Main()) main->TweenDither(1);
        // Raised at the landing and not at the end of the sequence, so the next step begins while
        // the landing burst still has 0.7 s to show.
        engine::Broadcast::Send(rewardshow::kNextStep);
    });
    sequence->AppendInterval(rewardshow::kBurstSeconds);
    sequence->OnComplete([landing = StarEndEffect, start = StarStartEffect] {
        rewardshow::SetActive(landing, false);
        rewardshow::SetActive(start, false);
    });
}

// Killed without completing, so a flight cut short does not raise the next step.
void VictoryShowStar::KillStar() {
    if (starSequence) starSequence->Kill(false);
    starSequence.reset();
}

void VictoryShowStar::RestStar() {
    KillStar();
    rewardshow::SetActive(Star, false);
    if (Star) rewardshow::PlaceLocal(*Star, kRestPlace);
    if (StarContent) StarContent->SetLocalScale(0);
    // Undoes the half turn the last flight left on the sprite.
    if (StarSprite) StarSprite->SetLocalEuler(glm::vec3(0));
    rewardshow::SetActive(StarStartEffect, false);
    rewardshow::SetActive(StarEndEffect, false);
}
