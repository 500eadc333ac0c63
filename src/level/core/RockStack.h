#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "level/core/RockSit.h"

namespace Tandu::Game {

class Puppet;

/// The slot bar of a level: seven slots into which picked models fly, and in goose levels three temporary stacks
/// above it. It seats models, marks triples and clears them, detects the full bar and runs the bar's tools.
class RockStack : public engine::Behaviour {
public:
    static constexpr int kSlots = 7;
    static constexpr int kTempStacks = 3;

    /// The bar slots, left to right (seven), and the temporary stack slots (three), placed in the scene.
    std::vector<engine::Handle<RockSit>> rockSitS;
    std::vector<engine::Handle<RockSit>> TempRockSitS;
    engine::Handle<engine::Node> tempRockStackUI;
    bool tempMoveState = false;
    bool isFull = false;
    /// The bar of the running level scene; empty once that scene is gone.
    static inline engine::Handle<RockStack> instance;
    /// Moves the whole bar along the screen's depth, with the slots' hop paths.
    void ShiftDepth(float dz);
    /// Moves the temporary stacks alone along the screen's depth, with their views.
    void ShiftTempDepth(float dz);
    int hadTriggerComboSystemState = 0;
    int combo = 0;
    static constexpr int maxCombo = 10;
    float comboTime = 0;
    static constexpr float comboCDTime = 3.0f;
    static constexpr float comboCDTime1 = 2.5f;
    static constexpr float comboCDTime2 = 2.25f;
    static constexpr float comboCDTime3 = 2.0f;
    static constexpr float maxComboEffectDuration = 5.0f;
    float maxComboTime = 0;
    bool hadCombo = false;
    bool hadGenEffSpec = false;
    /// Entry i holds the model that belongs in slot i; packed to the left.
    std::array<engine::Handle<Puppet>, kSlots> puppetStackArr;
    std::array<std::vector<engine::Handle<Puppet>>, kTempStacks> TempPupetStackArr;
    /// The seated models that count toward fullness: every one not part of a pending triple, in seating order.
    std::vector<engine::Handle<Puppet>> puppetStackSHadCrash;
    /// Pending triples: first partner, second partner, newcomer.
    std::vector<engine::Handle<Puppet>> puppetToBoomList;
    glm::vec3 targetScaleBoomUpdate{0};
    int musicStateOnPpBoom = 0;
    float lastPpBoomTime = -1000;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, rockSitS, TempRockSitS, tempRockStackUI)

    void OnCreate() override;
    void Start() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Seats a picked model; true when taken.
    bool CollectPuppet(engine::Handle<Puppet> puppet);
    /// The model to pull for and the number missing, or none.
    std::optional<std::pair<engine::Handle<Puppet>, int>> UseMagnetCheck();
    void magnetToolPlay(engine::Handle<Puppet> targetPuppet, int maxfind);
    bool UseMovetempCheck();
    bool isBooming() const;
    void MovetempStack(int num);
    /// Throws every counting model back into the box (the bar-full revive).
    void Clear();
    void PopPuppet(engine::Handle<Puppet> puppet);
    void OnPuppetDie(engine::Handle<Puppet> puppet);
    bool HadTpPuppet(const std::string& tp) const;
    bool HadGoalPuppet(const Puppet* exceptPp) const;
    int getTempSitPPCount(const Puppet& pp) const;
    static std::vector<glm::vec3> GetACurvePos(glm::vec3 origin, glm::vec3 end, glm::vec3 mid, float step);
    void OnGameWin() {}

    static float GetComboTime(int curCombo);
    float GetComboTimeRatio() const;
    void FlashCombo1();
    void FlashCombo2();
    void MaxComboEffectDurationCor(float value);

    /// The seating rule; true when it refuses.
    bool IsFullAndCollectAction(engine::Handle<Puppet> puppet);
    void PuppetStackArrMoveLeft();
    void InsertStackArr(int index, engine::Handle<Puppet> puppetIn);
    int GetFirstNullInOnPuppetStackArr();
    bool IsStackArrFull() const;
    bool RemoveReadyToBoomAndReSort();
    bool Remove3SpecifyInStackArrAndFill(const Puppet* puppet1, const Puppet* puppet2, const Puppet* puppet3);
    /// Every seated model moves to its entry's slot, the rightmost first.
    void RetargetAll(bool withDelay);
    /// The number of occupied entries.
    int SeatedCount() const;

private:
    void BarFullRule();
    void ComboWindow();
    void ClearAnimation();
    /// One pass of one triple; true when the triple left the list.
    bool StepTriple(std::size_t index);
    void RemoveFromTempStack(Puppet& puppet);
    engine::Routine TempMoveReset();
    engine::Routine MaxComboRoutine(float value);
    void ShowTip(const char* key, float seconds);
    void StopWarningOfLast();
};

}  // namespace Tandu::Game
