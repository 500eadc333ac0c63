#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/castleinTop.h"
#include "ui/widgets/TweenPos.h"

namespace Tandu::Game {

class Puppet;

/// The boss above the box of a boss level: it takes hit points from every goal triple shot at it, falls when they
/// are gone (and the level is won), and attacks when the player gives up a lost level.
class MonsterLong : public engine::Behaviour {
public:
    static constexpr int kAlive = 0;
    static constexpr int kDead = -1;

    /// The boss's entrance over the box, when the scene gives one.
    engine::Handle<TweenPos> tweenPosThis;
    engine::Handle<engine::ClipPlayer> animationThis;
    std::string idleActN = "boss/idle";
    std::string attackActN = "boss/attack";
    std::string underAttackActN = "boss/hit";
    std::string deadActN = "boss/defeat";
    engine::Handle<engine::Node> underAttackP;
    engine::Handle<engine::Node> attackParticle, attack1Particle, yellParticle, dizzyParticle, fallDownParticle;
    int HP = 0;
    int maxHP = 0;
    int actState = kAlive;
    bool underAttackMusicing = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, tweenPosThis, animationThis, idleActN, attackActN, underAttackActN,
                          deadActN, underAttackP, attackParticle, attack1Particle, yellParticle, dizzyParticle,
                          fallDownParticle)

    void Start() override;
    void Init(int hp);
    void UnderAttack(int damage);
    void Attack();
    void Idle(int playMode = 0);

private:
    void Dead();
    void ShowHP();
    /// Waits until the clip has passed `mark` of its length, or stopped.
    engine::Routine WaitClip(std::string clip, float mark);
    engine::Routine DeadCor();
    engine::Routine AttackCor();
    engine::Routine HurtSoundCor();
};

/// The boss level's controller: it gives the boss its hit points once the pile is built and turns goal triples into
/// shots at it.
class SceneManagerMonsterL : public engine::Behaviour {
public:
    static inline engine::Handle<SceneManagerMonsterL> instance;
    engine::Handle<MonsterLong> _MonsterLong;
    /// A pooled shot fired from a world point.
    engine::Handle<engine::Node> shootMonsterPrefab;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _MonsterLong, shootMonsterPrefab)

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    /// The cleared middle model of a goal triple flies at the boss.
    void ShootMonsterRell(engine::Handle<Puppet> puppet);
    void ShootMonster(glm::vec3 position);
    /// The row's damage of one shot.
    static int AttackOfRow();

private:
    engine::Routine Boot();
    engine::Routine ShotArrives(engine::Handle<engine::Node> shot, bool pooled);
};

/// The boss level's own screen parts: its goal display, the boss's hit-point bar and the points that time and coins
/// fly to.
class CastleMonsterUIManager : public engine::Behaviour {
public:
    static inline engine::Handle<CastleMonsterUIManager> instance;
    engine::Handle<engine::Node> canvasThis;
    engine::Handle<CastleGoalDisplayer> _CastleGoalDisplayer;
    engine::Handle<ProcessImg> _ProcessImgBossHP;
    engine::Handle<engine::Node> timeUpTargetP, coinInP, _TweenScaleMoneyInRoot, gScreenUp;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, canvasThis, _CastleGoalDisplayer, _ProcessImgBossHP, timeUpTargetP,
                          coinInP, _TweenScaleMoneyInRoot, gScreenUp)

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Tandu::Game
