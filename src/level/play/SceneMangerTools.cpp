// The level controller's tool, pickup and coin sequences.

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "content/render/SelectionManage.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/play/GameTimer.h"
#include "level/play/LevelLinks.h"
#include "level/play/MonsterLong.h"
#include "level/play/Rocket.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/UIManager.h"
#include "level/ui/castleinTop.h"
#include "shell/modules/LevelModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

using Qv::RDCenter::Vista::QvVista;

namespace {
constexpr float kBurstSeconds = 2;
// A scale change advances blend by this much per frame, so each swell or shrink takes 13 frames:
// twelve steps reach 0.96 and the thirteenth is clamped to 1.
constexpr float kStep = 0.08f;
constexpr float kSwell = 1.5f;
// Both scale factors apply to the scale the model had before the effect, so a model ends at 1% of
// its starting size, not at 1% of the swollen one.
constexpr float kShrunk = 0.01f;
constexpr float kToolStartWait = 0.2f;
constexpr float kBetweenTargets = 0.05f;
constexpr float kSoundPoll = 0.5f;
// The thrown icon's progress per frame. Sixteen steps give 0.96 and the seventeenth 1.02, which
// ends the flight loop, so a throw lasts 17 frames whatever the distance.
constexpr float kThrowStep = 0.06f;
constexpr float kPraiseSeconds = 1.2f;
constexpr float kBonusRocketGap = 0.5f;
constexpr std::int32_t kCoinsPerTriple = 10;
constexpr std::int32_t kCoinEventType = 2;

// May be null, so callers test the result before they use it.
PupeManager* Models() {
    return PupeManager::instance.Get();
}

// The offset runs along the node's own up axis, not the world's. A model at (0, 1, 0) that has
// tipped over so that its up is (1, 0, 0), with an extent of 0.5, gives (0.5, 1, 0).
glm::vec3 TopPoint(const Puppet& model) {
    const engine::Node& node = model.GetNode();
    return node.Position() + node.Up() * model.bounds.extents.y;
}

/// Whether the sound still sounds; the audio package answers per sound, wherever it plays.
bool SoundPlaying(AudioEnum sound, const engine::Node& /*at*/) {
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the answer is false, so the loops that wait for a sound to end stop
    // at once instead of hanging.
    return audio && audio->GetMusicSoundEventState(sound) != SoundEventState::NotPlaying;
}
}  // namespace

void SceneManger::ModelBurst(Puppet& model) {
    if (!rocketBoomPrefab) return;
    engine::Handle<engine::Node> burst = TakeFromPool(*rocketBoomPrefab, {});
    burst->SetPosition(GetObjCameraPlanePos(TopPoint(model), true, 1, 1, 1));
    ReturnToPool(*rocketBoomPrefab, burst, kBurstSeconds);
}

// Swells the model to 1.5 times its size, shrinks it to almost nothing and then reports its death.
// The handle is tested again after each wait because the model can be destroyed between frames.
// Nothing here deactivates the node, so the tool routines that wait for inactive targets depend on
// what follows OnPuppetDie.
engine::Routine SceneManger::ModelDestruction(engine::Handle<Puppet> puppet) {
    if (!puppet) co_return;
    LevelLinks::PlaySound(WAND_ELIMINATE);
    ModelBurst(*puppet);
    // Read once, before the first change: both loops blend from this fixed scale, so the steps do
    // not compound. The first step gives 1.04 times s, the last exactly 1.5 times s.
    const glm::vec3 s = puppet->GetNode().LocalScale();
    for (float blend = 0; blend < 1;) {
        blend = std::min(1.0f, blend + kStep);
        puppet->GetNode().SetLocalScale(glm::mix(s, s * kSwell, blend));
        co_await engine::EndOfFrame();
        if (!puppet) co_return;
    }
    puppet->Setkinematic(true, -1);
    for (float blend = 0; blend < 1;) {
        blend = std::min(1.0f, blend + kStep);
        puppet->GetNode().SetLocalScale(glm::mix(s * kSwell, s * kShrunk, blend));
        co_await engine::EndOfFrame();
        if (!puppet) co_return;
    }
    if (!puppet->inStack) puppet->DefaultLayer();
    // The report comes last, after the shrink has finished, and the routine does not touch the
    // model again.
    if (PupeManager* models = Models()) models->OnPuppetDie(*puppet);
}

// Clears the way for a shot from outside the stack by changing the target's outline first, then
// launches with no extra offset and a maximum height of 10. PickPuppetRocket calls BuildRocketCor
// itself because it needs a different path.
void SceneManger::BuildRocket(engine::Handle<Puppet> target, glm::vec3 pos, float delay, std::function<void()> onDone) {
    if (target && !target->inStack) target->ShowShappeLine(false, false);
    BuildRocketCor(target, pos, delay, std::move(onDone), 0, 0, 10, 0.001f);
}

void SceneManger::BuildRocketCor(engine::Handle<Puppet> target, glm::vec3 pos, float delay,
                                 std::function<void()> onDone, float yOffset, float maxRight, float maxHeight,
                                 float speedUpRatio) {
    StartRoutine(BuildRocketRoutine(target, pos, delay, std::move(onDone), yOffset, maxRight, maxHeight, speedUpRatio));
}

// The parameters are taken by value because the routine can outlive its caller by the whole delay.
// The target is tested only after that delay, since it may be gone by then.
engine::Routine SceneManger::BuildRocketRoutine(engine::Handle<Puppet> target, glm::vec3 pos, float delay,
                                                std::function<void()> onDone, float yOffset, float maxRight,
                                                float maxHeight, float speedUpRatio) {
    if (delay > 0) co_await engine::Seconds(delay);
    if (!rocketBig || !target) co_return;
    engine::Handle<engine::Node> flyer = TakeFromPool(*rocketBig, NodeHandle());
    flyer->SetPosition(pos);
    flyer->SetRotation(glm::quatLookAtLH(glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
    engine::Handle<Rocket> rocket = flyer->Find<Rocket>();
    // A pooled flyer keeps the Rocket added for an earlier flight, so one is added only when none
    // is found; Init then replaces the old flight's settings.
    if (!rocket) rocket = &flyer->Add<Rocket>();
    rocket->Init(target->NodeHandle(), yOffset, maxRight, maxHeight, speedUpRatio, 0, 0.8f, true);
    flyer->SetActive(true);
    OnRocketShootPuppet(rocket, target, rocketBig->Name(), std::move(onDone), 1);
    LevelLinks::PlaySound(START_ROCKET_FLY);
}

void SceneManger::MagicBarAct() {
    PupeManager* models = Models();
    PupeManager::PuppetList targets = models ? models->GetMostTpPuppetS() : PupeManager::PuppetList{};
    if (targets.empty()) {
        // Nothing to strike: the wand is over, so the tool buttons work again.
        magicBarTooling = false;
        return;
    }
    // The targets are marked here and not in the routine, so their state is already 5 during the
    // 0.2 s that MagicBarActCor1 waits before it starts.
    for (auto& target : targets) {
        if (target) target->beTargetState = 5;
    }
    StartRoutine(MagicBarActCor1(std::move(targets)));
}

// Outlines the whole set first, then destroys it in a stagger. The ModelDestruction routines are
// started and not awaited, so with 0.05 s between starts they overlap. The list is owned by the
// routine and outlives MagicBarAct.
engine::Routine SceneManger::MagicBarActCor1(std::vector<engine::Handle<Puppet>> targets) {
    co_await engine::Seconds(kToolStartWait);
    for (auto& target : targets) {
        if (!target) continue;
        target->ShowShappeLine(true, false);
        LevelLinks::PlaySound(WAND_CHOOSE);
    }
    for (auto& target : targets) {
        StartRoutine(ModelDestruction(target));
        co_await engine::Seconds(kBetweenTargets);
    }
    // A target counts as finished when its handle is dead or its node is inactive in the tree, so
    // a model destroyed by something else does not hold up the tool. The flag is released only
    // after the last one is finished.
    auto anyActive = [targets] {
        return std::any_of(targets.begin(), targets.end(),
                           [](const engine::Handle<Puppet>& t) { return t && t->GetNode().ActiveInTree(); });
    };
    while (anyActive()) co_await engine::NextFrame();
    magicBarTooling = false;
}

void SceneManger::VirusEggAct() {
    const std::int32_t level = LevelLinks::CurrentLevel();
    // The bounds are inclusive: level 20 still gets 2, level 21 drops to 0.2, and from level 41 on
    // the value is 0.1.
    const float goalRatio = level <= 20 ? 2.0f : level <= 40 ? 0.2f : 0.1f;
    PupeManager* models = Models();
    if (!models) return;
    auto groups = models->GetGroupPuppet(3, goalRatio);
    if (groups.empty()) return;
    std::vector<std::vector<engine::Handle<Puppet>>> lists;
    for (auto& [type, group] : groups) {
        for (auto& model : group) {
            if (model) model->beTargetState = 7;
        }
        // The type key is dropped here, because the routine needs only the order of the groups.
        // This copies the list of handles, not the models.
        lists.push_back(group);
    }
    StartRoutine(VirusEggActCor(std::move(lists)));
}

// Announces the models one at a time and only then starts destroying them, so the first phase
// grows longer with the number of models. It shares magicBarTooling with the wand and releases it
// by the same rule, when no target is active any more.
engine::Routine SceneManger::VirusEggActCor(std::vector<std::vector<engine::Handle<Puppet>>> groups) {
    co_await engine::Seconds(kToolStartWait);
    for (auto& group : groups) {
        for (auto& model : group) {
            if (!model) continue;
            // The next model waits until this sound is over, and that is checked every 0.5 s. A
            // sound of 0.7 s therefore holds the sequence for about 1 s per model.
            LevelLinks::PlaySoundAt(WAND_CHOOSE, model->GetNode());
            while (model && SoundPlaying(WAND_CHOOSE, model->GetNode())) co_await engine::Seconds(kSoundPoll);
        }
    }
    for (auto& group : groups) {
        for (auto& model : group) {
            // An empty handle is harmless here, since ModelDestruction returns at once on it; it
            // still takes up its 0.05 s slot.
            StartRoutine(ModelDestruction(model));
            co_await engine::Seconds(kBetweenTargets);
        }
    }
    auto anyActive = [groups] {
        for (const auto& group : groups) {
            for (const auto& model : group) {
                if (model && model->GetNode().ActiveInTree()) return true;
            }
        }
        return false;
    };
    while (anyActive()) co_await engine::NextFrame();
    magicBarTooling = false;
}

void SceneManger::Throw1Boom2Puppet(engine::Handle<Puppet> puppet, glm::vec3 fromPos,
                                    engine::Handle<GoalPpIconBoomEffector> goalPpIconBoomEffector, float /*delay*/,
                                    std::int32_t flatteryState) {
    StartRoutine(Throw1Boom2PuppetCor(puppet, fromPos, goalPpIconBoomEffector, flatteryState));
}

// Flies an icon to the model, waits for the effector's spin to end, then swells, shrinks and kills
// the model, and finishes with a sound and an optional praise tip. The model is tested again after
// the waits that precede its use, and the effector may be empty throughout.
engine::Routine SceneManger::Throw1Boom2PuppetCor(engine::Handle<Puppet> puppet, glm::vec3 fromPos,
                                                  engine::Handle<GoalPpIconBoomEffector> effector,
                                                  std::int32_t flatteryState) {
    if (!puppet || !goalPpIconBoomThrowPrefab) co_return;
    engine::Handle<engine::Node> flyer = TakeFromPool(*goalPpIconBoomThrowPrefab, {});
    float p = 0;
    while (p <= 1) {
        co_await engine::EndOfFrame();
        if (!puppet || !flyer) co_return;
        p += kThrowStep;
        // Worked out anew each frame because the model may still be moving. The start stays fixed
        // at fromPos, so the icon bends towards the model's latest place and meets it at the end.
        const glm::vec3 target = GetObjCameraPlanePos(TopPoint(*puppet), fromPos.y);
        // The clamp matters on the last step, where p is 1.02: without it the icon would overshoot
        // the target by 2% of the distance.
        flyer->SetPosition(fromPos + (target - fromPos) * std::min(p, 1.0f));
    }
    UIManager* hud = UIManager::instance.Get();
    if (hud && hud->coinInEffectPrefab) {
        engine::Handle<engine::Node> burst = TakeFromPool(*hud->coinInEffectPrefab, {});
        // The landing point is read from the flyer before the flyer goes back to the pool, where
        // it could be taken for another throw.
        burst->SetPosition(flyer->Position());
        burst->SetLocalEuler({-90, 0, 0});
        ReturnToPool(*hud->coinInEffectPrefab, burst, kBurstSeconds);
    }
    flyer->SetActive(false);
    ReturnToPool(*goalPpIconBoomThrowPrefab, flyer, 0);
    puppet->ShowShappeLine(false, false);
    LevelLinks::PlaySound(WAND_CHOOSE);
    // An empty effector, or one destroyed during the spin, counts as done, so the model's removal
    // does not wait for ever.
    auto spinning = [effector] { return effector && !effector->rotateBoomDone; };
    while (spinning()) co_await engine::EndOfFrame();
    if (!puppet) co_return;
    puppet->DisShowShappeLine();
    const glm::vec3 s = puppet->GetNode().LocalScale();
    for (float blend = 0; blend < 1;) {
        blend = std::min(1.0f, blend + kStep);
        puppet->GetNode().SetLocalScale(glm::mix(s, s * kSwell, blend));
        co_await engine::EndOfFrame();
        if (!puppet) co_return;
    }
    for (float blend = 0; blend < 1;) {
        blend = std::min(1.0f, blend + kStep);
        puppet->GetNode().SetLocalScale(glm::mix(s * kSwell, s * kShrunk, blend));
        co_await engine::EndOfFrame();
        if (!puppet) co_return;
    }
    if (rocketBoomPrefab) {
        engine::Handle<engine::Node> burst = TakeFromPool(*rocketBoomPrefab, {});
        burst->SetPosition(GetObjCameraPlanePos(TopPoint(*puppet), fromPos.y));
        ReturnToPool(*rocketBoomPrefab, burst, kBurstSeconds);
    }
    if (PupeManager* models = Models()) models->OnPuppetDie(*puppet);
    // Throws that share an effector also share this flag: the first to get here plays the
    // elimination sound and the later ones just pause for 0.5 s. The flag is set before the next
    // wait, so two throws ending in the same frame do not both play it. A throw without an
    // effector plays the sound itself.
    if (effector && effector->rotateBoomMusicDone) {
        co_await engine::Seconds(kSoundPoll);
    } else {
        LevelLinks::PlaySound(CARD_ELIMINATE);
        if (effector) effector->rotateBoomMusicDone = true;
        while (SoundPlaying(WAND_CHOOSE, GetNode())) co_await engine::Seconds(kSoundPoll);
    }
    engine::Handle<engine::Node> tipPrefab;
    // Only 0 and 1 bring praise. With another value, such as 2, tipPrefab stays empty and the
    // routine ends without a tip.
    if (flatteryState == 0) {
        LevelLinks::PlaySound(GREAT);
        tipPrefab = flatteryTip1;
    } else if (flatteryState == 1) {
        LevelLinks::PlaySound(PERFECT);
        tipPrefab = flatteryTip2;
    }
    if (!tipPrefab) co_return;
    engine::Handle<engine::Node> tip = TakeFromPool(*tipPrefab, NodeHandle());
    flatteryBox = tip;
    // Fetched again because the pointer taken before the waits may no longer be valid.
    hud = UIManager::instance.Get();
    if (hud && hud->flatteryTip) tip->SetPosition(hud->flatteryTip->Position());
    ReturnToPool(*tipPrefab, tip, kPraiseSeconds);
}

void SceneManger::EnableTornadoEffect(float time) {
    StartRoutine(TornadoCor(time));
}

// The flag is released when the time is up even if there is no tornado object, so the tool does
// not depend on the effect being set up in the scene.
engine::Routine SceneManger::TornadoCor(float time) {
    if (tornadoObj) tornadoObj->SetActive(true);
    co_await engine::Seconds(time);
    if (tornadoObj) tornadoObj->SetActive(false);
    fanTooling = false;
}

// Fires one rocket per model of the group, all from the pickup point. The models are outlined and
// put in state 1 immediately, although the later rockets leave only after their delay.
void SceneManger::PickPuppetRocket(glm::vec3 pos) {
    LevelLinks::PlaySound(USE_PROP_MODEL);
    if (UIManager::instance) UIManager::instance->BuildBoomUIOnPos(pos);
    MagicBurstAt(GetObjCameraPlanePos(pos + glm::vec3(0, 2, 0), true, 1, 1, 1));
    PupeManager* models = Models();
    PupeManager::PuppetList targets = models ? models->Get1GroupUnGoal() : PupeManager::PuppetList{};
    // Measured once for the whole volley. Each rocket gets this height plus 2 as its offset, which
    // ties the flight to the top of the pile as it was at the pickup.
    const float h = GetPuppetMaxHigh();
    // Shared between the callbacks and kept on the heap, because the rockets land long after this
    // method has returned.
    auto hits = std::make_shared<std::size_t>(0);
    const std::size_t total = targets.size();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::Handle<Puppet> target = targets[i];
        if (!target) continue;
        target->ShowShappeLine(false, false);
        target->beTargetState = 1;
        BuildRocketCor(
            target, pos, kBonusRocketGap * static_cast<float>(i),
            [hits, total] {
                if (++*hits == total) {
                    if (SelectionManage* outlines = SelectionManage::Get()) outlines->ScaleSelectWidth(1);
                }
            },
            h + 2, 0, 0, 0.001f);
    }
}

void SceneManger::PickPuppetTimeUp(glm::vec3 pos) {
    StartRoutine(PickPuppetTimeUpCor(pos));
}

// The time is granted after the tail's flight, so the clock changes when the tail arrives. If no
// tail was launched, the bonus comes without a wait. The 15 given to the timer and the 15 shown in
// the tip have to be changed together.
engine::Routine SceneManger::PickPuppetTimeUpCor(glm::vec3 pos) {
    glm::vec3 from = GetObjCameraPlanePos(pos + glm::vec3(0, 2, 0), true, 1, 1, 1);
    MagicBurstAt(from);
    LevelLinks::PlaySound(USE_PROP_MODEL);
    if (engine::Handle<engine::Node> flyer = LaunchTimeTail(from)) {
        // A flight is over when the flyer has been deactivated or destroyed. The star and coin
        // flights use the same test.
        auto flying = [flyer] { return flyer && flyer->ActiveSelf(); };
        while (flying()) co_await engine::EndOfFrame();
        ReturnToPool(*timeUpTailPrefab, flyer, 0);
    }
    if (GameTimer::instance) GameTimer::instance->TimeUp(0, 15);
    if (UIManager::instance) UIManager::instance->ShowTimeUpNumTip(15);
}

void SceneManger::PickStarBit(glm::vec3 pickedP, glm::quat quaternion) {
    StartRoutine(PickStarBitCor(pickedP, quaternion));
}

// Flies a star from the pickup point to the HUD and raises the star count only after it lands. The
// count also rises when there is no star prefab; the flight and the landing burst are then left
// out.
engine::Routine SceneManger::PickStarBitCor(glm::vec3 pickedP, glm::quat quaternion) {
    MagicBurstAt(GetObjCameraPlanePos(pickedP + glm::vec3(0, 2, 0), true, 1, 1, 1), NodeHandle());
    LevelLinks::PlaySound(USE_PROP_MODEL);
    UIManager* hud = UIManager::instance.Get();
    // The target node is made on the first pickup and reused by later ones. It starts at the
    // controller's own position and moves to the star image only on a main line level whose top
    // bar is open.
    if (!starBitInTransf) {
        starBitInTransf = engine::Node::Create("StarBitInTransf", NodeHandle());
        starBitInTransf->SetPosition(GetNode().Position());
        if (LevelLinks::LevelKind() == LevelLinks::MainLine) {
            auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::castleinTop));
            auto* top = window ? dynamic_cast<castleinTop*>(window->viewBehaviour()) : nullptr;
            if (top && top->starImage) starBitInTransf->SetPosition(getUiPosInWorld(*top->starImage));
        }
    }
    engine::Handle<engine::Node> flyer;
    if (starBitFlyPrefab) {
        flyer = TakeFromPool(*starBitFlyPrefab, {});
        const float height = hud ? HudHeight() : pickedP.y;
        flyer->SetPosition(GetObjCameraPlanePos(pickedP, height));
        flyer->SetRotation(quaternion);
        engine::Handle<Rocket> rocket = flyer->Find<Rocket>();
        if (!rocket) rocket = &flyer->Add<Rocket>();
        rocket->Init(starBitInTransf, 1, 0, 0, 0.001f, 0, 0.5f, true);
        auto flying = [flyer] { return flyer && flyer->ActiveSelf(); };
        while (flying()) co_await engine::EndOfFrame();
    }
    // The flight has taken many frames, so the HUD is looked up again before its prefab is used.
    hud = UIManager::instance.Get();
    if (hud && hud->coinInEffectPrefab && flyer) {
        engine::Handle<engine::Node> burst = TakeFromPool(*hud->coinInEffectPrefab, {});
        burst->SetPosition(flyer->Position());
        burst->SetLocalEuler({-90, 0, 0});
        ReturnToPool(*hud->coinInEffectPrefab, burst, kBurstSeconds);
    }
    if (flyer && starBitFlyPrefab) ReturnToPool(*starBitFlyPrefab, flyer, 0);
    pickedStarCache += 1;
    // The top bar may have opened or closed during the flight, so it is looked up here afresh. The
    // count is kept in either case; only its display needs the panel.
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::castleinTop));
    if (auto* top = window ? dynamic_cast<castleinTop*>(window->viewBehaviour()) : nullptr) {
        top->showStarNum(pickedStarCache);
    }
}

// Pays for a cleared triple in up to three parts: the level's reward for a coin event, a fixed 10,
// and one coin per model when the first model is the goal. With a reward entry of 5, that makes 15
// at once and 3 more as the coins land, 18 in all.
void SceneManger::OnPickMoneyPuppetBoom(engine::Handle<Puppet> puppet, engine::Handle<Puppet> puppet1,
                                        engine::Handle<Puppet> puppet2) {
    for (auto* model : {&puppet, &puppet1, &puppet2}) {
        if (*model) (*model)->GetNode().SetActive(false);
    }
    PupeManager* models = Models();
    if (models && models->csEvent && models->csEvent->EventType() == kCoinEventType) {
        // The amount is the second entry, hence the check for more than one.
        const auto& reward = ConfigManager::Instance().SpecialLevelReward;
        if (reward && reward->size() > 1) moneyCountPicked += (*reward)[1];
    }
    moneyCountPicked += kCoinsPerTriple;
    if (!models || !puppet || !models->castleMoneyCache || !models->castleMoneyCache->GoalID ||
        models->castleMoneyCache->GoalID->empty()) {
        return;
    }
    // Only the first model's id is compared, and only with the first goal id; the other two are
    // taken to be of the same kind.
    if (puppet->configID != models->castleMoneyCache->GoalID->front()) return;
    const float delays[] = {0, 0.1f, 0.2f};
    const engine::Handle<Puppet> three[] = {puppet, puppet1, puppet2};
    for (int i = 0; i < 3; ++i) {
        if (!three[i]) continue;
        // The callback runs after the coin's flight, so it holds a handle to the controller and
        // adds nothing if the controller has been destroyed by then.
        ShowMoney2IconCor(three[i]->GetNode().Position(), delays[i], [self = engine::Handle<SceneManger>(this)] {
            if (self) self->moneyCountPicked += 1;
        });
    }
}

void SceneManger::ShowMoney2IconCor(glm::vec3 posOrigin, float delay, std::function<void()> onDone) {
    StartRoutine(ShowMoney2IconRoutine(posOrigin, delay, std::move(onDone)));
}

// onDone is called last, after the flyer is back in the pool, so the counter moves on arrival and
// not at the launch.
engine::Routine SceneManger::ShowMoney2IconRoutine(glm::vec3 posOrigin, float delay, std::function<void()> onDone) {
    if (delay > 0) co_await engine::RealSeconds(delay);
    if (!coinPrefab) co_return;
    engine::Handle<engine::Node> flyer = TakeFromPool(*coinPrefab, {});
    flyer->SetPosition(posOrigin);
    engine::Handle<Rocket> rocket = flyer->Find<Rocket>();
    if (!rocket) rocket = &flyer->Add<Rocket>();
    rocket->Init(GetCoinInP(), 2, 0, 0, 0.001f, 0, 0.5f, false);
    auto flying = [flyer] { return flyer && flyer->ActiveSelf(); };
    while (flying()) co_await engine::EndOfFrame();
    ReturnToPool(*coinPrefab, flyer, 0);
    LevelLinks::PlaySound(GET_COIN);
    if (onDone) onDone();
}

// The node is created and stored before its place is known, so callers get a node even when no HUD
// is found. The place is worked out only on the first call; later coins reuse it.
engine::Handle<engine::Node> SceneManger::GetCoinInP() {
    if (coinInTargetP) return coinInTargetP;
    coinInTargetP = engine::Node::Create("CoinInUIP", NodeHandle());
    UIManager* hud = UIManager::instance.Get();
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::castleinTop));
    auto* top = window ? dynamic_cast<castleinTop*>(window->viewBehaviour()) : nullptr;
    if (hud && top && top->coinNum) {
        // The HUD is drawn over the screen, so the point under the counter is already the one the coins reach.
        coinInTargetP->SetPosition(getUiPosInWorld(top->coinNum->GetNode()));
        return coinInTargetP;
    }
    // Coin and boss levels open no top bar; their scenes have a coin arrival point of their own.
    CastleMonsterUIManager* boss = CastleMonsterUIManager::instance.Get();
    engine::Node* canvas = boss ? &boss->GetNode() : hud ? &hud->GetNode() : nullptr;
    // The choice depends on which manager exists, not on which has an arrival point: a boss
    // manager without one does not fall back to the HUD's, and the node then stays where it was
    // created.
    engine::Handle<engine::Node> arrival = boss ? boss->coinInP : hud ? hud->coinInP : engine::Handle<engine::Node>();
    if (canvas && arrival) coinInTargetP->SetPosition(getUiPosInWorld(*arrival));
    return coinInTargetP;
}

void SceneManger::ElectriCombo(engine::Handle<Puppet> /*puppetIn*/) {}

}  // namespace Tandu::Game
