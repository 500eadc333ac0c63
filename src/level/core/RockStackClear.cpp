/*
 * Runs the bar's per-frame work and scores its clears. A frame first compares the counted models
 * with the seven slots and reports a loss, then runs down the combo window, then moves each
 * pending triple one step through its clear animation. Triples lie three in a row in
 * puppetToBoomList, and their progress is kept in the models' own boomState, so several can run
 * side by side. A finished triple leaves its slots, the remaining models close up, and the sounds
 * and events of the level kind follow. The combo functions at the end reopen the window and hand
 * out rewards as the count climbs.
 */
#include <algorithm>
#include <array>

#include "content/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockSitUI.h"
#include "level/core/RockStack.h"
#include "level/core/castleEffectFactory.h"

// The bar's work every frame: the full-bar rule, the combo window and the clear animation of pending triples.
namespace Tandu::Game {

namespace {

// The pulse moves by this share on each pass, not by elapsed time: about five passes carry it from
// 0 to 1.
constexpr float kPulseStep = 0.2f;
constexpr float kPulseScale = 1.1f;
constexpr double kClimbSeconds = 3.0;
constexpr int kTopSoundStage = 7;

// Passed to the combo tip with the count: white for 2 and 3, yellow for 4 and 5, colfu from 6 on.
enum ComboTp { white = 0, yellow = 1, colfu = 2 };

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

// One sound per stage, so the stage must stay within 0 to 7 when it is used as an index.
constexpr std::array<AudioEnum, 8> kClearSounds{
    AudioEnum::ELIMINATE_FIRST, AudioEnum::ELIMINATE_SECOND, AudioEnum::ELIMINATE_THIRD,   AudioEnum::ELIMINATE_FOUR,
    AudioEnum::ELIMINATE_FIFTH, AudioEnum::ELIMINATE_SIXTH,  AudioEnum::ELIMINATE_SEVENTH, AudioEnum::ELIMINATE_EIGHTH};

// The slot a model is heading for wins over the one it sits in. The result is null without a slot
// or a view, and the steps below then go on without waiting for a spring effect.
RockSitUI* ViewOf(const Puppet& puppet) {
    RockSit* sit = puppet.targetRockSit ? puppet.targetRockSit.Get() : puppet.locationRock.Get();
    return sit ? sit->ownerUI.Get() : nullptr;
}

}  // namespace

void RockStack::OnUpdate() {
    BarFullRule();
    ComboWindow();
    ClearAnimation();
}

// The count leaves out pending triples: seven seated models of which three are about to clear
// count as four, so the level goes on. isFull makes the loss fire once per filling and is released
// when the count drops to six or fewer.
void RockStack::BarFullRule() {
    if (puppetStackSHadCrash.size() > 6) {
        if (!isFull) {
            isFull = true;
            peers::GameFail(0);
        }
    } else {
        isFull = false;
    }
}

void RockStack::ComboWindow() {
    if (comboTime <= 0) return;
    comboTime -= engine::World::Current().GetClock().DeltaTime();
    if (comboTime <= 0) combo = 0;
}

void RockStack::ClearAnimation() {
    if (puppetToBoomList.size() < 3) return;
    std::size_t index = 0;
    // Adding 2 to the index avoids subtracting from an unsigned size, which would wrap around on a
    // list that has become shorter than two.
    while (index + 2 < puppetToBoomList.size()) {
        // A triple that left the list leaves the next one at the same index.
        if (!StepTriple(index)) index += 3;
    }
}

// Works as a state machine over boomState: 0 starts the outer springs, 1 starts the middle one, 2
// waits for the springs to finish, 3 grows the middle model, 4 shrinks it back, and then the
// removal below the switch runs. False means the triple still needs passes, and the caller moves
// on to the next one, so a waiting triple does not hold up the others.
bool RockStack::StepTriple(std::size_t index) {
    Puppet* f = puppetToBoomList[index].Get();
    Puppet* m = puppetToBoomList[index + 1].Get();
    Puppet* l = puppetToBoomList[index + 2].Get();
    if (!f || !m || !l) {
        // A member destroyed with its scene object cannot finish: the triple leaves the bar.
        engine::LogError("a pending triple lost a member");
        Remove3SpecifyInStackArrAndFill(f, m, l);
        // All three entries go even if only one model is lost; removing fewer would shift every
        // later triple out of its group of three.
        puppetToBoomList.erase(puppetToBoomList.begin() + static_cast<std::ptrdiff_t>(index),
                               puppetToBoomList.begin() + static_cast<std::ptrdiff_t>(index + 3));
        return true;
    }
    if (f->iningRockSit || m->iningRockSit || l->iningRockSit) return false;
    // The switch reads only the middle model's state, but all three are kept equal.
    const auto setState = [&](int state) { f->boomState = m->boomState = l->boomState = state; };
    switch (m->boomState) {
        case 0: {
            // A slot move still running would fight the spring effect over the model's position.
            for (Puppet* p : {f, m, l}) p->StopMoveToTargetRockSitCor();
            if (RockSitUI* view = ViewOf(*f)) view->SpringEffect(-1, engine::Handle<Puppet>(f));
            if (RockSitUI* view = ViewOf(*l)) view->SpringEffect(1, engine::Handle<Puppet>(l));
            hadGenEffSpec = false;
            setState(1);
            return false;
        }
        case 1: {
            RockSitUI* view = ViewOf(*f);
            if (view && view->combineEffectSpringState < 1) return false;
            if (RockSitUI* middle = ViewOf(*m)) middle->SpringEffect(0, engine::Handle<Puppet>(m));
            setState(2);
            return false;
        }
        case 2: {
            RockSitUI* view = ViewOf(*f);
            if (view && view->combineEffectSpringState != 4) return false;
            f->SetShown(false);
            l->SetShown(false);
            // Only the middle model stays visible from here, and its growth is measured from its
            // slot scale: a scale of 0.5 peaks at 0.55.
            targetScaleBoomUpdate = m->rockSitScale * kPulseScale;
            setState(3);
            return false;
        }
        case 3: {
            float& p = m->scaleProcessBoomUpdate;
            if (p <= 1) {
                p += kPulseStep;
                // The last step can carry the progress from 1 to 1.2; the cap keeps the scale from
                // passing its target.
                m->SetLocalScale3(m->rockSitScale + (targetScaleBoomUpdate - m->rockSitScale) * std::min(p, 1.0f));
                return false;
            }
            m->SetLocalScale3(targetScaleBoomUpdate);
            // Set before the burst, card and event calls, so that later passes enter at state 4
            // and these calls happen once per triple.
            setState(4);
            const glm::vec3 burst = m->Position() + m->GetNode().Up() * (m->bounds.extents.y * m->defaut2RockRatio);
            peers::CatchCard(m->configID, burst);
            PupeManager* manager = PupeManager::instance.Get();
            if (manager && manager->csEvent) {
                CastleSpecEvent& event = *manager->csEvent;
                if (event.EventType() == 3) {
                    event.Fly2Slotmachine(burst, m->configID, 3);
                } else if (event.isBoxValued(m->configID)) {
                    engine::Handle<engine::Node> box = event.getBoxItemPos(m->configID);
                    castleEffectFactory* effects = castleEffectFactory::Instance.Get();
                    if (box && effects) {
                        const glm::vec3 target = box->Position() + glm::vec3(0, 2.5f, 0);
                        // The offset bends the flight by shifting the control point 2 units along
                        // x from the midpoint. The light burst follows when the flight's promise
                        // settles.
                        effects->EffectMove2Point(CastleEffectType::light_tail, burst, target, {2, 0, 0}, 1.0f)
                            .Then(*effects, [target] {
                                // The factory is looked up again because the scene may have gone
                                // during the one-second flight.
                                if (castleEffectFactory* live = castleEffectFactory::Instance.Get()) {
                                    live->EffectPlay(CastleEffectType::light_boom, target, 0.15f, true, false, 6);
                                }
                            });
                    }
                }
            }
            peers::PlayClearBurst(burst);
            [[fallthrough]];
        }
        case 4: {
            // Progress arrives here just above 1 and runs down until it is negative. At 1 the
            // model has its peak scale, at 0 its slot scale.
            float& p = m->scaleProcessBoomUpdate;
            if (p >= 0) {
                p -= kPulseStep;
                m->SetLocalScale3(targetScaleBoomUpdate +
                                  (m->rockSitScale - targetScaleBoomUpdate) * std::clamp(1 - p, 0.0f, 1.0f));
                return false;
            }
            m->SetLocalScale3(m->rockSitScale);
            setState(6);
            break;
        }
        default:
            break;
    }

    // Removal.
    for (Puppet* p : {f, m, l}) {
        if (p->locationRock) {
            std::erase(p->locationRock->sitInPupppetS, engine::Handle<Puppet>(p));
        } else {
            engine::LogError("{} of a triple has no slot", p->uniCode);
        }
    }
    if (Remove3SpecifyInStackArrAndFill(f, m, l)) {
        const float frame = engine::World::Current().GetClock().DeltaTime();
        for (int i = 0; i < kSlots; ++i) {
            if (Puppet* rest = puppetStackArr[i].Get()) {
                // The delay grows with the slot, so the models close up from the left one after
                // another: at 60 frames a second, slot 4 waits 3 * 4 / 60 = 0.2 seconds.
                rest->MoveToTargetRockSit(rockSitS[i], 3 * frame * static_cast<float>(i));
            }
        }
    }
    m->SetShown(false);
    PupeManager* manager = PupeManager::instance.Get();
    const int kind = manager ? manager->LoadTp : PupeManager::kMainLine;
    // Handles rather than the raw pointers, because a manager call below may destroy a model; each
    // one is tested again before its own call.
    const engine::Handle<Puppet> first(f), middle(m), last(l);
    // Erased ahead of the level calls below, which therefore find a list without this triple.
    puppetToBoomList.erase(puppetToBoomList.begin() + static_cast<std::ptrdiff_t>(index),
                           puppetToBoomList.begin() + static_cast<std::ptrdiff_t>(index + 3));
    if (kind == PupeManager::kMainLine || kind == PupeManager::kGoose) {
        const double now = engine::World::Current().GetClock().RealTime();
        // Clears at most three seconds after the previous one climb a stage, up to 7; a longer gap
        // starts over. Clears at 10, 12 and 14 seconds play stages 0, 1 and 2, and one at 18 plays
        // stage 0 again.
        if (now - lastPpBoomTime <= kClimbSeconds) {
            if (musicStateOnPpBoom <= 6) ++musicStateOnPpBoom;
        } else {
            musicStateOnPpBoom = 0;
        }
        lastPpBoomTime = static_cast<float>(now);
        PlaySound(kClearSounds[static_cast<std::size_t>(std::min(musicStateOnPpBoom, kTopSoundStage))]);
        if (manager) manager->OnPuppetBoomFlashVirusEgg(*m);
    } else if (kind == PupeManager::kCoin) {
        peers::OnPickMoneyPuppetBoom(*f, *m, *l);
        PlaySound(AudioEnum::ELIMINATE_COIN_LEVEL);
    } else if (kind == PupeManager::kBoss) {
        if (m->isGoal) peers::ShootMonster(*m);
        PlaySound(AudioEnum::ELIMINATE_FIRST);
    }
    if (manager) {
        if (first) manager->OnPuppetBoom(*first, true);
        if (last) manager->OnPuppetBoom(*last, true);
        if (middle) manager->OnPuppetBoom(*middle, kind != PupeManager::kBoss);
    }
    return true;
}

// Combo counting.

float RockStack::GetComboTime(int curCombo) {
    if (curCombo < 4) return comboCDTime;
    if (curCombo <= 6) return comboCDTime1;
    if (curCombo <= 9) return comboCDTime2;
    return comboCDTime3;
}

float RockStack::GetComboTimeRatio() const {
    return comboTime / GetComboTime(combo);
}

void RockStack::FlashCombo1() {
    // With no window open, the call only opens one and leaves the count alone. Starting from zero,
    // the second call makes the count 1 and the third makes it 2, which shows the first tip.
    if (comboTime <= 0) {
        comboTime = GetComboTime(combo);
        return;
    }
    const int n = ++combo;
    comboTime = GetComboTime(n);
    if (n < 4) {
        // hadTriggerComboSystemState lets the rewards at 3, 6 and 10 come once each and in that
        // order. Nothing here lowers it, so it outlasts a lapsed combo: a later run that reaches 3
        // gets no second small rocket but can still earn the reward at 6.
        if (n == 3 && hadTriggerComboSystemState == 0) {
            peers::SmallRocketCombo();
            hadTriggerComboSystemState = 1;
        }
        if (n >= 2) peers::ShowComboTip(white, n);
    } else if (n <= 6) {
        if (n == 6 && hadTriggerComboSystemState == 1) {
            peers::SpecRocketCombo();
            hadTriggerComboSystemState = 2;
        }
        peers::ShowComboTip(n == 6 ? colfu : yellow, n);
    } else if (n <= 9) {
        peers::ShowComboTip(colfu, n);
    } else if (hadTriggerComboSystemState == 2) {
        MaxComboEffectDurationCor(maxComboEffectDuration);
        hadTriggerComboSystemState = 3;
        PlaySound(AudioEnum::COMBO_LIGHTNING);
    }
}

void RockStack::FlashCombo2() {
    if (comboTime <= 0) {
        comboTime = GetComboTime(combo);
        return;
    }
    const int n = ++combo;
    comboTime = GetComboTime(n);
    const auto electric = [] {
        peers::ElectriComboAuto();
        PlaySound(AudioEnum::COMBO_LIGHTNING);
    };
    if (n < 4) {
        if (n == 3 && hadTriggerComboSystemState == 0) {
            electric();
            hadTriggerComboSystemState = 1;
        }
        if (n >= 2) peers::ShowComboTip(white, n);
    } else if (n <= 6) {
        if (n == 6 && hadTriggerComboSystemState == 1) {
            electric();
            hadTriggerComboSystemState = 2;
        }
        peers::ShowComboTip(n == 6 ? colfu : yellow, n);
    } else {
        // The state stays at 2 here, so each further clear from the tenth on strikes again.
        if (n >= 10 && hadTriggerComboSystemState == 2) electric();
        peers::ShowComboTip(colfu, n);
    }
}

void RockStack::MaxComboEffectDurationCor(float value) {
    StartRoutine(MaxComboRoutine(value));
}

engine::Routine RockStack::MaxComboRoutine(float value) {
    peers::ShowElectricComboScreen(true);
    // The remaining time is kept in the member, so writing to it while the routine runs changes
    // how long the screen effect lasts.
    maxComboTime = value;
    while (maxComboTime > 0) {
        co_await engine::NextFrame();
        maxComboTime -= engine::World::Current().GetClock().DeltaTime();
    }
    peers::ShowElectricComboScreen(false);
}

}  // namespace Tandu::Game
