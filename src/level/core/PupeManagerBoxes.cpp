/*
 * Puts a level's special-event models into the scene and plays out what happens when the event
 * reports one opened. PlaceSpecialBoxes ties each model to its BoxContain record in csEvent, and
 * the open handler later looks the record up again by the needed type. From there a chain of
 * timers, effects and routines runs over many frames, so each step holds the record by shared
 * pointer and tests its engine handles again before going on. A wood box ends by pouring its
 * contents into the pile, a coffer ends with effects alone, and both then take their record off
 * the event's list. Models that fly to a point report to the same event when they land.
 */
#include <algorithm>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "content/quality/RendoChanger.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "framework/timer/TimerMgr.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/LevelPeers.h"
#include "level/core/ModelIcon.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/castleEffectFactory.h"

// The special boxes of a main-line level: placed with the pile, opened when their models are gathered.
namespace Tandu::Game {

namespace {

// These three values are compared both with the config row's Type and with the event's
// EventType(), so the two must use the same numbering.
constexpr int kBoxes = 1;
constexpr int kCoffers = 2;
constexpr int kSlotMachine = 3;
constexpr float kHammerDelay = 1.25f;
// Spreads the contents of an opened box over several frames instead of making them all in one.
constexpr int kModelsPerFrame = 3;
constexpr float kScatter = 2;
/// Where an opened coffer is lifted to, above the pile near the top of the screen.
constexpr glm::vec3 kCofferLift{0, 28, -9};
constexpr glm::vec3 kCofferEffect{-0.11f, 28, -9.22f};

// Lets callers loop over an absent list as an empty one. The empty vector is static because a
// reference to it is returned.
const std::vector<int>& Ids(const Conf::IntList& list) {
    static const std::vector<int> none;
    return list ? *list : none;
}

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

float Scatter() {
    return engine::World::Current().GetRandom().Range(0.0f, kScatter);
}

}  // namespace

// Makes one model per needed type, stopping at the shorter of SpecialNum and the list of needs: a
// SpecialNum of 3 with two needs gives two models. Does nothing without an event and its config
// row.
void PupeManager::PlaceSpecialBoxes() {
    if (!csEvent || !csEvent->castle_Spec_conf) return;
    PuppeBoxScreenFit* box = peers::Box();
    const Conf::Castle_spec& row = *csEvent->castle_Spec_conf;
    const std::vector<int>& needs = Ids(row.SpecialNeedType);
    ConfigManager& config = ConfigManager::Instance();
    for (int i = 0; i < row.SpecialNum && i < static_cast<int>(needs.size()); ++i) {
        const int need = needs[static_cast<std::size_t>(i)];
        // Any type other than 1 or 2 falls through to tigerBoxId.
        const int id = row.Type == kBoxes ? woodBoxId : row.Type == kCoffers ? secureBoxId : tigerBoxId;
        // A slot machine stands at the event's fixed position; the other kinds start at a random
        // point from the box fit, or at the origin when there is no box.
        const glm::vec3 at = row.Type == kSlotMachine ? csEvent->SlotmachinePos
                                                      : (box ? box->GetARandomPosOnYDownZHalf(-999) : glm::vec3(0));
        const std::string name = GetPuppetPrefabByN(config.GetPrefabNameById(id));
        // Boxes are no goals and no pile models: they stay out of the live lists.
        engine::Handle<Puppet> model = CreatePuppet(name, id, at, false);
        if (!model) continue;
        std::erase(unGoalS, model);
        model->CantPick = true;
        // Only a slot machine keeps its FanTarget setting, and only a wood box is left to physics;
        // coffers and slot machines are held kinematic.
        if (row.Type != kSlotMachine) model->FanTarget = false;
        if (row.Type != kBoxes) model->Setkinematic(true, -1);
        // Without a record for this need the model stays in the scene but gets no label or icon
        // link.
        std::shared_ptr<BoxContain> found = csEvent->FindBox(need);
        if (!found) continue;
        found->PuppetItem = model;
        if (row.Type == kBoxes) {
            if (auto* text = model->GetNode().FindInChildren<engine::WorldText>(true)) {
                found->Text = engine::Handle<engine::WorldText>(text);
                text->text = std::to_string(found->NeedItem.Num);
            }
            // The lookup is by name, so a wood box template needs a child called "Icon"; otherwise
            // the record gets no sprite renderer and the icon routine has nothing to change.
            if (engine::Node* icon = model->GetNode().FindChild("Icon")) {
                found->IconNode = engine::Handle<engine::Node>(icon);
                if (auto* picture = icon->Find<engine::SpriteRenderer>()) {
                    found->SpriteRenderer = engine::Handle<engine::SpriteRenderer>(picture);
                }
            }
            // Started after the renderer handle is stored, since the routine reads it from the
            // record.
            StartRoutine(changetexByRequest(found, config.GetPuppetIconName(need)));
        }
    }
}

engine::Routine PupeManager::changetexByRequest(std::shared_ptr<BoxContain> boxItem, std::string iconName) {
    co_await engine::NextFrame();
    const std::string sprite = ModelIconSprite(iconName);
    if (sprite.empty()) engine::LogError("箱子图片加载有误");
    // The renderer is tested here, after the wait, because the box may have gone during that
    // frame.
    if (boxItem && boxItem->SpriteRenderer) boxItem->SpriteRenderer->sprite = sprite;
    co_await engine::EndOfFrame();
}

// Needs csEvent to be set already. The event type is read once, here, and decides the branch for
// every later opening; the handle makes the callback do nothing once the manager is gone.
void PupeManager::SetSpecialOpenHandler() {
    if (!csEvent) return;
    const engine::Handle<PupeManager> self(this);
    const int type = csEvent->EventType();
    csEvent->OnOpen([self, type](int needType, engine::Handle<Puppet> boxModel, glm::vec3 position) {
        if (!self) return;
        if (type == kBoxes) self->OnWoodBoxOpened(needType, boxModel, position);
        if (type == kCoffers) self->OnCofferOpened(needType, boxModel, position);
        if (type == kSlotMachine) self->OnSlotMachine(needType, boxModel, position);
    });
}

// Runs in sequence: a 1.25 second delay, the hammer effect, the sound and OnPuppetBoom, the burst
// effect, then onWoodBoxOpen. A box at (1, 0, 3) gets its hammer at (3, 2.5, 3).
void PupeManager::OnWoodBoxOpened(int needType, engine::Handle<Puppet> boxModel, glm::vec3 /*position*/) {
    std::shared_ptr<BoxContain> box = csEvent ? csEvent->FindBox(needType) : nullptr;
    if (!box || !boxModel) return;
    const engine::Handle<PupeManager> self(this);
    Qv::RDCenter::TimerMgr::Instance().Register(
        kHammerDelay, Qv::RDCenter::ETimerUnitType::Second, 1, false, {}, [self, box, boxModel, needType] {
            castleEffectFactory* effects = castleEffectFactory::Instance.Get();
            if (!self || !boxModel || !effects) return;
            effects->EffectPlayHammer(needType, boxModel->Position() + glm::vec3(2, 2.5f, 0), 0.8f, true)
                .Then(*self, [self, box, boxModel] {
                    if (!self || !boxModel) return;
                    PlaySound(AudioEnum::CREATE_HAMMER);
                    self->OnPuppetBoom(*boxModel, true);
                    castleEffectFactory* live = castleEffectFactory::Instance.Get();
                    if (!live) return;
                    live->EffectPlay(CastleEffectType::Box_boom, boxModel->Position(), 0.1f, true, false, 6)
                        .Then(*self, [self, box, boxModel] {
                            if (self) self->StartRoutine(self->onWoodBoxOpen(box, boxModel));
                        });
                });
        });
}

// Makes the box's contents around the place where it stood, or around (0, 2, 0) if its model is
// already gone.
engine::Routine PupeManager::onWoodBoxOpen(std::shared_ptr<BoxContain> boxContain, engine::Handle<Puppet> puppetItem) {
    if (!boxContain) co_return;
    const glm::vec3 at = puppetItem ? puppetItem->Position() : glm::vec3(0, 2, 0);
    ConfigManager& config = ConfigManager::Instance();
    // Copied, so the list stays valid across the waits below even if the cached castle row
    // changes. Without a castle row, everything is made as a non-goal.
    const std::vector<int> goalIds = castleCache ? Ids(castleCache->GoalID) : std::vector<int>();
    int made = 0;
    for (const BoxContainItem& item : boxContain->lstItems) {
        const bool goal = std::find(goalIds.begin(), goalIds.end(), item.Type) != goalIds.end();
        const std::string name = GetPuppetPrefabByN(config.GetPrefabNameById(item.Type));
        for (int i = 0; i < item.Num; ++i) {
            // Goals scatter by up to 2 units on all three axes; non-goals spread sideways only and
            // start at the box's height.
            const glm::vec3 offset =
                goal ? glm::vec3(Scatter(), Scatter(), Scatter()) : glm::vec3(Scatter(), 0, Scatter());
            engine::Handle<Puppet> model = CreatePuppet(name, item.Type, at + offset, goal);
            // The running instance count moves on only for a model that was made, which keeps the
            // codes consecutive.
            if (model) model->uniCode = std::to_string(++puppetInstantiateCount);
            ++boxContain->madeOut;
            // The count runs across all items: with seven models the routine pauses after the
            // third and the sixth.
            if (++made % kModelsPerFrame == 0) co_await engine::EndOfFrame();
        }
    }
    // Done last, so the record stays on the event's list while its contents are still being made.
    // The event is tested again because frames have passed.
    if (csEvent) csEvent->removeFromLst(boxContain);
    if (rendoChanger) {
        if (auto* changer = rendoChanger->Find<RendoChanger>()) changer->checkFps(1.03f);
    }
}

// Each step starts when the one before ends: the key flies to the coffer, a burst plays, the
// coffer is lifted, OnPuppetBoom runs, then two closing effects follow.
void PupeManager::OnCofferOpened(int needType, engine::Handle<Puppet> boxModel, glm::vec3 position) {
    if (!boxModel) return;
    // Cleared before the other checks, so it takes effect even when no record or effect factory is
    // found.
    boxModel->checkOut = false;
    std::shared_ptr<BoxContain> box = csEvent ? csEvent->FindBox(needType) : nullptr;
    castleEffectFactory* effects = castleEffectFactory::Instance.Get();
    if (!box || !effects) return;
    const engine::Handle<PupeManager> self(this);
    effects->EffectMove2Point(CastleEffectType::keyWithTail, position, boxModel->Position(), {2, 0, 0}, 1.0f)
        .Then(*self, [self, box, boxModel] {
            castleEffectFactory* fx = castleEffectFactory::Instance.Get();
            if (!self || !boxModel || !fx) return;
            fx->EffectPlay(CastleEffectType::keyboxBoom, boxModel->Position(), 0.1f, true, false, 6)
                .Then(*self, [self, box, boxModel] {
                    castleEffectFactory* fx2 = castleEffectFactory::Instance.Get();
                    if (!self || !boxModel || !fx2) return;
                    fx2->justMoveSth(boxModel->NodeHandle(), kCofferLift, 1).Then(*self, [self, box, boxModel] {
                        castleEffectFactory* fx3 = castleEffectFactory::Instance.Get();
                        if (!self || !boxModel || !fx3) return;
                        self->OnPuppetBoom(*boxModel, true);
                        fx3->EffectPlay(CastleEffectType::aniBaoxianxiang, kCofferEffect, 1.5f, true, false, 4)
                            .Then(*self, [self, box, boxModel] {
                                castleEffectFactory* fx4 = castleEffectFactory::Instance.Get();
                                if (!self || !fx4) return;
                                // The coffer has been through OnPuppetBoom by now and may no
                                // longer exist; the lift point is where it was last moved.
                                const glm::vec3 at = boxModel ? boxModel->Position() : kCofferLift;
                                fx4->EffectPlay(CastleEffectType::keyBoxPenfa, at, 0.1f, true, false, 6)
                                    .Then(*self, [self, box] {
                                        if (self && self->csEvent) self->csEvent->removeFromLst(box);
                                    });
                            });
                    });
                });
        });
}

void PupeManager::OnSlotMachine(int needType, engine::Handle<Puppet> /*boxModel*/, glm::vec3 /*position*/) {
    std::shared_ptr<BoxContain> box = csEvent ? csEvent->FindBox(needType) : nullptr;
    if (!box) return;
    for (std::size_t i = 0; i < box->lstItems.size(); ++i) engine::LogInfo("老虎机触发");
}

// Returns at once; the list is moved into the routine, which owns it for as long as it runs.
void PupeManager::buidAndfly2position(std::vector<int> ids, glm::vec3 start, glm::vec3 target) {
    StartRoutine(Modelfly2position(std::move(ids), start, target));
}

// Launches a model every 0.2 seconds, each flying for one second, so flights overlap: of five
// models the last starts at about 0.8 and lands at about 1.8 seconds.
engine::Routine PupeManager::Modelfly2position(std::vector<int> ids, glm::vec3 start, glm::vec3 target) {
    ConfigManager& config = ConfigManager::Instance();
    for (int id : ids) {
        engine::Handle<Puppet> model = CreatePuppet(GetPuppetPrefabByN(config.GetPrefabNameById(id)), id, start, false);
        if (model) {
            std::erase(unGoalS, model);
            // Kinematic, so that physics does not pull against the tween.
            model->Setkinematic(true, -1);
            auto tween = engine::tweens::Move(model->NodeHandle(), target, 1.0f, engine::Space::World);
            const engine::Handle<PupeManager> self(this);
            // The gather count rises on landing, not on launch. The tween may finish after the
            // model or the manager is gone, so both are tested separately, and the burst needs
            // neither.
            tween->OnComplete([self, model, target, id] {
                if (model) engine::DestroyNow(engine::Handle<engine::Object>(&model->GetNode()));
                peers::PlayClearBurst(target);
                if (self && self->csEvent) self->csEvent->ChangeGather(id, 1, true, {});
            });
        }
        co_await engine::Seconds(0.2f);
    }
}

}  // namespace Tandu::Game
