/*
 * Plays clips for the level's effects and handles the button that declines a rescue. The clip
 * behaviours are routines that start a clip and then sleep for its computed length, so their
 * timing rests on clip length and player speed rather than on a signal from the player. PuppetBoom
 * is reached through a single shared instance and exchanges its bursts with the scene controller's
 * pool, falling back to clones when the pool has none. The behaviours do not depend on one
 * another.
 */
#include "level/play/Trellis.h"

#include "engine/core/Clock.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "framework/debug/ADebug.h"
#include "framework/pool/PoolGameObj.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/UIManager.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

ENGINE_COMPONENT(AutoPlayArrNameTrellis)
ENGINE_COMPONENT(CastleStartLightTrellis)
ENGINE_COMPONENT(PlayATimeTrellis)
ENGINE_COMPONENT(PuppetBoom)
ENGINE_COMPONENT(rescueFail)

using Qv::RDCenter::CustDebug;

namespace {
/// Seconds that a clip takes at the player's speed; 0 for a clip that cannot be loaded.
float ClipSeconds(const engine::ClipPlayer& player, const std::string& clip) {
    // An unknown clip throws; turning that into 0 lets a sequence pass over it instead of ending
    // in the middle.
    try {
        return player.LengthOf(clip);
    } catch (const std::exception&) {
        return 0;
    }
}

/// Bursts go back to the pool this long after they were played.
constexpr float kBurstSeconds = 2;
}  // namespace

void AutoPlayArrNameTrellis::Start() {
    if (!skeletonGraphic) {
        if (auto* found = GetNode().FindInChildren<engine::ClipPlayer>(true)) skeletonGraphic = found;
    }
    StartRoutine(PlaySequence());
}

// Clips of 2 s and 3 s at speed 2 give 2.5 s. A speed of 0 or less returns early, which also keeps
// the division valid.
float AutoPlayArrNameTrellis::Duration() const {
    if (!skeletonGraphic || skeletonGraphic->speed <= 0) return 0;
    float total = 0;
    for (const std::string& name : actNames) total += ClipSeconds(*skeletonGraphic, name) / skeletonGraphic->speed;
    return total;
}

engine::Routine AutoPlayArrNameTrellis::PlaySequence() {
    if (!skeletonGraphic || skeletonGraphic->speed <= 0) co_return;
    skeletonGraphic->SetEnabled(true);
    // Copied once, so changing toActRatio during play does not affect a running sequence. With
    // 0.25 and a 2 s clip, the callback comes after 0.5 s and the next clip after another 1.5 s.
    const float ratio = toActRatio;
    for (std::size_t i = 0; i < actNames.size(); ++i) {
        if (i == 1) co_await engine::NextFrame();
        if (!skeletonGraphic) co_return;
        const std::string name = actNames[i];
        skeletonGraphic->Play(name);
        const float seconds = ClipSeconds(*skeletonGraphic, name) / skeletonGraphic->speed;
        co_await engine::Seconds(ratio * seconds);
        if (onPlayAtRatio) onPlayAtRatio();
        co_await engine::Seconds((1 - ratio) * seconds);
    }
    // Called before the object is destroyed, so the callback can still use it.
    if (onPlayDone) onPlayDone();
    engine::Destroy(NodeHandle());
}

void CastleStartLightTrellis::OnEnable() {
    replay_ = StartRoutine(Replay());
}

void CastleStartLightTrellis::OnDisable() {
    if (box) engine::Destroy(box);
    box = {};
}

// Runs until the template is gone. Each pass makes a new copy, sleeps for the clip's length and
// removes the copy, so a pass does not inherit the state of the one before.
engine::Routine CastleStartLightTrellis::Replay() {
    while (trellisGraphicPrefab) {
        box = engine::Clone(*trellisGraphicPrefab, NodeHandle());
        box->SetActive(true);
        float seconds = 0;
        if (auto* player = box->FindInChildren<engine::ClipPlayer>()) {
            player->Play(act);
            seconds = ClipSeconds(*player, act) / (player->speed > 0 ? player->speed : 1);
        }
        // A clip that takes no time would replay within the frame for ever.
        if (seconds <= 0) seconds = engine::Clock::kFrameSeconds;
        co_await engine::Seconds(seconds);
        // OnDisable may already have destroyed the copy during the wait.
        if (box) engine::Destroy(box);
        box = {};
    }
}

void PlayATimeTrellis::Start() {
    if (!skeletonGraphic) {
        if (auto* own = GetNode().Find<engine::ClipPlayer>()) skeletonGraphic = own;
    }
    Play();
}

void PlayATimeTrellis::Play() {
    StartRoutine(PausedPlay());
}

// With times of 2 and 3 and a 10 s clip at speed 1, the clip freezes at 2 s and again at 5 s, for
// 3 s each, and ends after 16 s.
engine::Routine PlayATimeTrellis::PausedPlay() {
    if (!skeletonGraphic) co_return;
    skeletonGraphic->Queue(actN);
    const float duration = ClipSeconds(*skeletonGraphic, actN);
    float played = 0;
    std::size_t i = 0;
    // The clip is frozen after each play time; when the times run out, it plays to its end unpaused.
    while (duration > played && i < timeS.size()) {
        const float t = timeS[i];
        co_await engine::Seconds(t);
        if (!skeletonGraphic) co_return;
        // Saved on each round, so the clip resumes at the speed it had just before this pause.
        const float speed = skeletonGraphic->speed;
        skeletonGraphic->speed = 0;
        co_await engine::Seconds(kPauseSeconds);
        if (!skeletonGraphic) co_return;
        skeletonGraphic->speed = speed;
        played += t;
        ++i;
    }
}

void PuppetBoom::OnCreate() {
    // The first instance wins. A duplicate removes only its own component, not its node, and
    // OnDestroy compares before clearing, so the duplicate's end leaves the registered instance in
    // place.
    if (instance && instance.Get() != this) {
        CustDebug::Log("PuppetBoom 重复", instance->GetNode().Name(), GetNode().Name());
        engine::DestroyNow(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<PuppetBoom>(this);
}

void PuppetBoom::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

engine::Handle<engine::Node> PuppetBoom::GetEfxObj() {
    if (!trellisPrefab) return {};
    SceneManger* controller = SceneManger::instance.Get();
    if (controller && controller->_PoolGameObj) {
        engine::Handle<engine::Node> pooled = controller->_PoolGameObj->GetGObj(trellisPrefab->Name());
        if (pooled) {
            // Reparented because Play positions this node, and the burst has to move with it.
            pooled->SetParent(NodeHandle());
            pooled->SetActive(true);
            return pooled;
        }
    }
    engine::Handle<engine::Node> made = engine::Clone(*trellisPrefab, NodeHandle());
    made->SetActive(true);
    return made;
}

void PuppetBoom::Play(glm::vec3 position) {
    engine::Handle<engine::Node> burst = GetEfxObj();
    if (!burst) return;
    GetNode().SetPosition(position + glm::vec3(0, 0.01f, 0));
    if (auto* player = burst->FindInChildren<engine::ClipPlayer>()) {
        skeletonGraphic = player;
        // The clip is chosen in order: the current one, the one set to play on start, then the
        // first in the list. With none of these the burst appears without a clip being started.
        std::string clip(player->CurrentClip());
        if (clip.empty()) clip = player->playOnStart;
        if (clip.empty() && !player->clips.empty()) clip = player->clips.front();
        if (!clip.empty()) player->Play(clip);
    }
    SceneManger* controller = SceneManger::instance.Get();
    if (controller && controller->_PoolGameObj) {
        // The name must be the one GetEfxObj asks the pool for. Clones made when the pool was
        // empty are pushed too, so later bursts can reuse them.
        controller->_PoolGameObj->PushInDelay(trellisPrefab->Name(), burst, kBurstSeconds, false);
    } else {
        engine::Destroy(burst);
    }
}

void rescueFail::Start() {
    if (!button) {
        if (auto* own = GetNode().Find<UIButton>()) button = own;
    }
    if (button) {
        // The button may outlive this component, so the callback holds a handle and does nothing
        // once it is empty.
        button->onClick.push_back([self = engine::Handle<rescueFail>(this)](UIButton&) {
            if (self) self->onclick();
        });
    }
}

// The view closes either way; the failure tip follows only when ifwin is false.
void rescueFail::onclick() {
    GetNode().SetActive(false);
    if (ifwin) return;
    UIManager* hud = UIManager::instance.Get();
    if (hud && hud->_CastleTipControl) hud->_CastleTipControl->showDaEGameFail();
}

}  // namespace Tandu::Game
