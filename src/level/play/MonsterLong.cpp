/*
 * Runs a boss fight from the loading of the pile to the win or fail screen. The controller waits
 * for the pile, gives the boss its hit points from the level's row, and turns cleared goal models
 * or world points into rockets. A shot counts as landed when its node is switched off or gone, and
 * only then does the boss lose hit points. Death and attack are routines that follow the progress
 * of the playing clip, so particles and the final screen keep step with the animation. The boss's
 * state gates both: once dead, it takes no more hits and starts no attack.
 */
#include "level/play/MonsterLong.h"

#include "content/audio/AudioManager.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/play/LevelLinks.h"
#include "level/play/Rocket.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/UIManager.h"
#include "level/ui/castleinTop.h"
#include "ui/kit/UIPanelName.h"

// The boss of a boss level, its controller and its screen parts.
namespace Tandu::Game {

ENGINE_COMPONENT(MonsterLong)
ENGINE_COMPONENT(SceneManagerMonsterL)
ENGINE_COMPONENT(CastleMonsterUIManager)

namespace {

/// The hit and attack clips blend over the boss's pose rather than cut to it.
constexpr float kBlendSeconds = 0.12f;
/// How long the attack's fail tip stands before the fail screen takes over.
constexpr float kFailTipSeconds = 1.5f;

void SetActive(engine::Handle<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// The pointer leads into the manager's cached row, so it is asked for again at each use and not
// kept across a wait.
const Conf::CastleMonster* Row() {
    PupeManager* models = PupeManager::instance.Get();
    return models && models->castleMonsterCache ? &*models->castleMonsterCache : nullptr;
}

}  // namespace

// The boss.

void MonsterLong::Start() {
    if (tweenPosThis) tweenPosThis->Play();
    Idle();
    LevelLinks::PlaySoundAt(AudioEnum::BEAR_BELLOW, GetNode());
}

// Must run before the first hit: HP starts at 0, so any earlier hit would be fatal at once. It
// also sets the state back to alive.
void MonsterLong::Init(int hp) {
    HP = maxHP = hp;
    actState = kAlive;
    ShowHP();
}

void MonsterLong::Idle(int /*playMode*/) {
    // A dead boss must not return to idle, or the defeat clip that DeadCor waits on would be cut
    // short.
    if (actState != kAlive || !animationThis) return;
    animationThis->Play(idleActN, kBlendSeconds);
}

void MonsterLong::ShowHP() {
    CastleMonsterUIManager* screen = CastleMonsterUIManager::instance.Get();
    ProcessImg* bar = screen ? screen->_ProcessImgBossHP.Get() : nullptr;
    if (!bar) return;
    // The bar takes a share from 0 to 1, so 30 of 120 hit points gives 0.25. The test on maxHP
    // avoids a division by zero before Init has run.
    bar->Flash(maxHP > 0 ? static_cast<float>(HP) / static_cast<float>(maxHP) : 0.0f);
    bar->FlashHP(HP, maxHP);
}

void MonsterLong::UnderAttack(int damage) {
    // Shots still in the air when the boss falls land here and are ignored, so Dead and the win
    // that follows it are not started twice.
    if (actState != kAlive) return;
    if (animationThis) {
        animationThis->Play(underAttackActN, kBlendSeconds);
        animationThis->Queue(idleActN, kBlendSeconds);
    }
    HP -= damage;
    // Overkill is cut to zero before the bar is drawn: 5 hit points less 8 damage would be -3, and
    // shows as 0.
    if (HP <= 0) {
        HP = 0;
        Dead();
    }
    ShowHP();
    if (!underAttackMusicing) StartRoutine(HurtSoundCor());
}

engine::Routine MonsterLong::HurtSoundCor() {
    static constexpr AudioEnum kHurts[] = {AudioEnum::BEAR_HURT_FIRST, AudioEnum::BEAR_HURT_SECOND,
                                           AudioEnum::BEAR_HURT_THIRD};
    const AudioEnum hurt = kHurts[engine::World::Current().GetRandom().Range(0, 3)];
    underAttackMusicing = true;
    LevelLinks::PlaySoundAt(hurt, GetNode());
    // Ask again every frame: one cry at a time, however fast the shots land.
    auto playing = [hurt] {
        // With no audio manager the cry counts as finished, so underAttackMusicing is cleared and
        // cannot block later cries.
        const AudioManager* audio = AudioManager::Instance();
        return audio && audio->GetMusicSoundEventState(hurt) != SoundEventState::NotPlaying;
    };
    while (playing()) co_await engine::NextFrame();
    underAttackMusicing = false;
}

void MonsterLong::Dead() {
    LevelLinks::PlaySoundAt(AudioEnum::BEAR_DEAD, GetNode());
    if (animationThis) animationThis->Play(deadActN, kBlendSeconds);
    // From here on Idle, UnderAttack and Attack all return early, which leaves the defeat clip
    // undisturbed.
    actState = kDead;
    StartRoutine(DeadCor());
}

// The clip name is taken by value because the routine outlives the call that started it. The wait
// also ends when another clip takes over or there is no player, so the steps after it still run,
// only sooner. With a clip of 2 seconds, a mark of 0.6 is reached after 1.2 seconds.
engine::Routine MonsterLong::WaitClip(std::string clip, float mark) {
    auto before = [this, clip, mark] {
        return animationThis && animationThis->IsPlaying(clip) && animationThis->NormalizedTime() < mark;
    };
    while (before()) co_await engine::NextFrame();
}

// The dizzy effect runs from the start and the fall effect from 60% of the clip; both end at 96%,
// and then the win is reported. Without an animation the waits pass at once and the win still
// comes.
engine::Routine MonsterLong::DeadCor() {
    SetActive(dizzyParticle, true);
    co_await WaitClip(deadActN, 0.6f);
    SetActive(fallDownParticle, true);
    co_await WaitClip(deadActN, 0.96f);
    SetActive(dizzyParticle, false);
    SetActive(fallDownParticle, false);
    if (SceneManger::instance) SceneManger::instance->GameWin();
}

void MonsterLong::Attack() {
    // A dead boss starts no attack, so the fail screen at the end of AttackCor cannot follow a
    // win.
    if (actState != kAlive) return;
    LevelLinks::PlaySoundAt(AudioEnum::BEAR_ATTACK_BELLOW, GetNode());
    if (animationThis) {
        animationThis->Play(attackActN, kBlendSeconds);
        animationThis->Queue(idleActN, kBlendSeconds);
    }
    StartRoutine(AttackCor());
}

// The yell lasts from 3% to 69% of the attack clip and the two claw effects from 40% to 96%, so
// they overlap; the fail tip comes after all of them.
engine::Routine MonsterLong::AttackCor() {
    co_await WaitClip(attackActN, 0.03f);
    SetActive(yellParticle, true);
    co_await WaitClip(attackActN, 0.4f);
    LevelLinks::PlaySoundAt(AudioEnum::BEAR_CLAW, GetNode());
    SetActive(attackParticle, true);
    LevelLinks::PlaySoundAt(AudioEnum::BEAR_CLAW, GetNode());
    SetActive(attack1Particle, true);
    co_await WaitClip(attackActN, 0.69f);
    SetActive(yellParticle, false);
    co_await WaitClip(attackActN, 0.96f);
    SetActive(attackParticle, false);
    SetActive(attack1Particle, false);
    UIManager* hud = UIManager::instance.Get();
    // Without a HUD or its tip control the routine ends here, before the fail screen is opened.
    if (!hud || !hud->_CastleTipControl) co_return;
    hud->_CastleTipControl->ShowGameFail();
    // The fail tip says what happened; the fail screen then offers the retry.
    co_await engine::RealSeconds(kFailTipSeconds);
    if (hud->_CastleTipControl && hud->_CastleTipControl->gameFailObj)
        hud->_CastleTipControl->gameFailObj->SetActive(false);
    levelui::Open(UIPanelName::GameFailTip);
}

// The controller.

void SceneManagerMonsterL::OnCreate() {
    // The first controller to be created stays bound. A later one removes only its own component,
    // not the node it sits on, and must return before it overwrites the instance.
    if (SceneManagerMonsterL* bound = instance.Get(); bound && bound != this) {
        engine::LogInfo("SceneManagerMonsterL: {} is bound, {} removes itself", bound->GetNode().Name(),
                        GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<SceneManagerMonsterL>(this);
}

void SceneManagerMonsterL::OnDestroy() {
    // A rejected duplicate is destroyed as well, and must not clear the handle of the controller
    // that is bound.
    if (instance.Get() == this) instance = {};
}

void SceneManagerMonsterL::Start() {
    StartRoutine(Boot());
}

engine::Routine SceneManagerMonsterL::Boot() {
    // A manager that does not exist yet counts as still loading, so the order in which the scene
    // creates its parts does not matter.
    auto loading = [] { return !PupeManager::instance || !PupeManager::instance->loadDone; };
    while (loading()) co_await engine::EndOfFrame();
    const Conf::CastleMonster* row = Row();
    if (_MonsterLong && row) _MonsterLong->Init(row->BossHP);
}

int SceneManagerMonsterL::AttackOfRow() {
    const Conf::CastleMonster* row = Row();
    return row ? row->Attack : 0;
}

void SceneManagerMonsterL::ShootMonsterRell(engine::Handle<Puppet> puppet) {
    if (!puppet || !_MonsterLong) return;
    engine::Node& node = puppet->GetNode();
    node.SetActive(true);
    Rocket* rocket = node.Find<Rocket>();
    if (!rocket) rocket = &node.Add<Rocket>();
    // Only the Puppet component goes; its node flies on as the rocket. The node was therefore
    // fetched first, while the puppet could still be asked for it.
    engine::Destroy(engine::Handle<engine::Object>(puppet.Get()));
    rocket->Init(_MonsterLong->underAttackP, 0, 1, 1, 0.0006f, 0, 1, false);
    StartRoutine(ShotArrives(engine::Handle<engine::Node>(&node), false));
}

void SceneManagerMonsterL::ShootMonster(glm::vec3 position) {
    SceneManger* scene = SceneManger::instance.Get();
    if (!shootMonsterPrefab || !scene || !_MonsterLong) return;
    engine::Handle<engine::Node> shot = scene->TakeFromPool(*shootMonsterPrefab, scene->NodeHandle());
    if (!shot) return;
    shot->SetPosition(position);
    // A node from the pool may still carry the Rocket of an earlier flight, so one is added only
    // when none is found.
    Rocket* rocket = shot->Find<Rocket>();
    if (!rocket) rocket = &shot->Add<Rocket>();
    rocket->Init(_MonsterLong->underAttackP, 0, 1, 1, 0.002f, 0, 0.8f, true);
    StartRoutine(ShotArrives(shot, true));
}

engine::Routine SceneManagerMonsterL::ShotArrives(engine::Handle<engine::Node> shot, bool pooled) {
    auto flying = [shot] { return shot && shot->ActiveSelf(); };
    while (flying()) co_await engine::NextFrame();
    // Only shots from ShootMonster go back to the pool; a cleared model was never taken from it. A
    // shot destroyed in flight is not returned, but its hit still counts below.
    if (pooled && shot && shootMonsterPrefab && SceneManger::instance)
        SceneManger::instance->ReturnToPool(*shootMonsterPrefab, shot, 0);
    if (_MonsterLong) _MonsterLong->UnderAttack(AttackOfRow());
}

// The screen parts.

void CastleMonsterUIManager::OnCreate() {
    if (CastleMonsterUIManager* bound = instance.Get(); bound && bound != this) {
        engine::LogWarning("CastleMonsterUIManager: {} is bound, {} removes itself", bound->GetNode().Name(),
                           GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<CastleMonsterUIManager>(this);
}

void CastleMonsterUIManager::OnDestroy() {
    // As with the controller, a duplicate that removes itself leaves the bound screen alone.
    if (instance.Get() == this) instance = {};
}

}  // namespace Tandu::Game
