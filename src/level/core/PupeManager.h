#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <glm/glm.hpp>

#include "content/quality/RendoChanger.h"
#include "content/rows/LevelRows.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "level/core/GoalDisplayInfo.h"

namespace Tandu::Game {

class Puppet;
class CastleSpecEvent;
struct BoxContain;

/// The level scene's model manager: it loads the level by kind, builds the pile, keeps the live models and their
/// counts, answers the tools' target requests, pushes the pile and settles a win.
class PupeManager : public engine::Behaviour, public ILevelOutlines {
public:
    using CountTable = tsl::ordered_map<std::string, int>;

    /// Level kinds.
    static constexpr int kMainLine = 0;
    static constexpr int kCoin = 1;
    static constexpr int kBoss = 2;
    static constexpr int kGoose = 3;

    /// Model templates of this level, in load order; an empty name stands for one that failed to load.
    std::vector<std::string> puppetPrefabs;
    engine::Handle<engine::Node> rendoChanger;
    std::vector<std::string> puppetIconS;
    engine::Signal<glm::vec3> impulseForceRelativeAct;
    engine::Signal<glm::vec3, glm::vec3> impulseForceOnPosAct;
    engine::Signal<float, glm::vec3, float> explosionForceAct;
    engine::Signal<glm::vec3> ComfuseRigidOnSelectAct;
    engine::Signal<float> flashHandleUpSizeAct;
    engine::Signal<float, float, float> flashPuppetRigidAct;
    /// The manager of the running level scene; empty once that scene is gone.
    static inline engine::Handle<PupeManager> instance;
    int coinInCount = 0;
    int daedifficultLevel = 1;
    engine::Signal<> checkOutOperatiopnAll;
    int goalNum = 0;
    int maxGoalNum = 0;
    static constexpr float tornadoDuration = 3.0f;
    float tornadoTime = 0;
    bool tornadoCoring = false;
    std::vector<engine::Handle<Puppet>> unGoalS;
    std::vector<engine::Handle<Puppet>> goalS;
    std::vector<int> castleDaEmodelList;
    int castleDaEModelIndex = 0;
    std::vector<int> modelidList;
    std::vector<int> usefulModelNumList;
    std::vector<int> remainModelNumSpace;
    int woodBoxId = 1048;
    int secureBoxId = 1052;
    int tigerBoxId = 1054;
    CountTable unGoalCountDic;
    CountTable goalCountDic;
    static constexpr float maxPuppetSizeY = 2.0f;
    static inline glm::vec3 maxPuppetSizeHalf{1, 1, 1};
    bool loadDone = false;
    bool hadShapeLine = true;
    int puppetFallDoneCount = 0;
    int puppetInstantiateCount = 0;
    bool puppetFallDone = false;
    std::optional<Conf::CastleMoney> castleMoneyCache;
    std::optional<Conf::CastleMonster> castleMonsterCache;
    std::optional<Conf::Castle> castleCache;
    std::optional<Conf::CastleDaETheme> castleDaEThemeCache;
    std::map<int, std::vector<int>> castleDaEPools;
    std::vector<GoalDisplayInfo> goalDisplayInfoS;
    bool loadGoalPpIconDone = false;
    int LoadTp = 3;
    bool isSpecEvent = false;
    int SpecEventID = -1;
    std::optional<Conf::Castle_spec> castle_Spec_cfg;
    std::shared_ptr<CastleSpecEvent> csEvent;
    /// Goose pile container: 1 box, 2 funnel.
    int WallMode = 1;
    bool daeGuideLevel = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, LoadTp, puppetIconS, rendoChanger)

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // What the quality steps of the level scene ask of the level.
    int LevelKind() const override { return LoadTp; }
    void SwitchOutlinesOff() override { hadShapeLine = false; }

    // Loading.
    void loadPuppets();
    void LoadOnConfig();
    engine::Routine LoadOnConfigCor(bool difficalDown);
    engine::Routine LoadOnConfigCorMoney();
    engine::Routine LoadOnConfigCorMonster();
    engine::Routine LoadOnConfigCorDaE(int gooseLevel);
    engine::Routine LoadOnConfigCorDaEGuide();
    void InitGameTimeShow(int seconds);
    /// The loaded template of that name, or empty.
    std::string GetPuppetPrefabByN(const std::string& name) const;
    engine::Routine LoadAndInitGoalDisplayInfos();
    std::vector<GoalDisplayInfo>& GetGoalDisplayInfos() { return goalDisplayInfoS; }
    std::string GetIconByName(const std::string& name) const;
    static void changeScale(engine::Node& object, float factor);
    void ClearChilds();
    void StageReset();

    // Pile building.
    /// One model of the main-line pile, chosen but not yet made.
    struct PlannedModel {
        std::string name;
        int configId = 0;
        float height = 0;
        bool goal = false;
    };
    /// Models of the main-line pile made in one frame while it pours in.
    static constexpr std::size_t kPileBatch = 24;
    /// Chooses the main-line pile and fills the count tables; makes nothing.
    std::vector<PlannedModel> PlanMainLinePile(int ReduceUngoalsModelNum, int& instanceCount, int lastLayerNum);
    /// Makes one chosen model at a random point of its height.
    void CreatePlanned(const PlannedModel& model);
    /// Chooses and makes the whole main-line pile at once.
    void castleGoalAndUngoal(int ReduceUngoalsModelNum, int& instanceCount, int lastLayerNum);
    /// Makes a chosen pile a batch a frame.
    engine::Routine BuildMainLinePile(std::vector<PlannedModel> plan);
    engine::Routine generateModel(int num);
    engine::Handle<Puppet> castleDaEgenerateModelStart(float posy, bool iskinematic);
    void castleDaEgenerateModel(float posy, bool iskinematic);
    void rechargeModel();
    static int judgeIndex(const std::vector<int>& remainModelNumSpace, int remainModelNum);
    /// Creates one model of a template under the manager, at a point, with the identity rotation.
    engine::Handle<Puppet> CreatePuppet(const std::string& templateName, int configId, glm::vec3 position, bool isGoal);
    /// Resolves the goose placeholders into the level's model list.
    void ResolveGooseModels();
    /// Writes the goose card models into the last third of the model list.
    void SubstituteGooseCards(const std::vector<int>& cardModels);
    /// Whether the first goose pile is still growing.
    bool GooseFirstPileGrowing() const { return gooseFirstPileGrowing_; }
    /// Where the first goose pile began in the model list: the refill's part starts there.
    int GooseFirstPileEnd() const { return gooseFirstPileEnd_; }

    // Model events and counts.
    void OnPuppetInStack(Puppet& m);
    void OnPuppetBackGameBox(Puppet& m);
    void OnPuppetBoom(Puppet& m, bool needHidePp);
    void OnPuppetBoomFlashVirusEgg(Puppet& m);
    void OnPuppetDie(Puppet& m);
    void OnPuppetResue(Puppet& m);
    void ReusePuppet(engine::Handle<Puppet> a, engine::Handle<Puppet> b, engine::Handle<Puppet> c);
    void OnPuppetFallDone();
    std::vector<engine::Handle<Puppet>> GetTheTypePuppetS(const std::string& type) const;
    std::string get1GoalPpType() const;
    int getDaeCastleProcess() const;
    std::string getcastleLeftModel() const;
    bool IsGoalPuppetEmpty() const { return goalCountDic.empty(); }
    bool IsUnGoalPuppetEmpty() const { return unGoalCountDic.empty(); }

    // Tool targets and pile forces.
    using PuppetList = std::vector<engine::Handle<Puppet>>;
    PuppetList Get1GroupGoal(PuppetList* inStackPuppetS1 = nullptr, PuppetList* targetS = nullptr);
    PuppetList Get1GroupUnGoal(PuppetList* inStackPuppetS1 = nullptr, PuppetList* targetS = nullptr);
    PuppetList Get2GroupUngoal(PuppetList* inStackPuppetS1 = nullptr, PuppetList* inStackPuppetS2 = nullptr,
                               PuppetList* targetS = nullptr);
    PuppetList Get1GroupPuppet(engine::Handle<Puppet> m);
    PuppetList GetMostTpPuppetS();
    tsl::ordered_map<std::string, PuppetList> GetGroupPuppet(int groupCount, float goalRatio);
    void FindTargetInGoalsAndModellist(engine::Handle<Puppet> stackPuppet, int findNum);
    /// Starts the topmost-group sweep; the found models are appended to `resPp` when it ends.
    void Get1GroupPuppetToper(std::shared_ptr<PuppetList> resPp);
    engine::Routine Get1GroupPuppetToperCor(std::shared_ptr<PuppetList> resPp);
    void Tornado();
    engine::Routine TornadoFade();
    bool IsInTornado() const { return tornadoTime > 0; }
    void shakePhone(glm::vec3 force, int shakeNum);
    PuppetList sortPuppetsByY() const;
    void ForceAtPos(glm::vec3 force, glm::vec3 pos);
    void ExplosionForce(float force, glm::vec3 pos, float radius);
    void DaEfanTool(float value);
    engine::Routine DaEfan();
    static bool Eligible(const Puppet& puppet);

    // Win settlement.
    void OnGameWin(std::function<void()> onDone);
    engine::Routine OnGameWinCor(engine::Handle<Puppet> m, float delay, bool needSounds, std::function<void()> arrival);
    static std::map<int, int> convertActivityDataChangeString(const std::string& text);

    // Special-event boxes.
    void PlaceSpecialBoxes();
    void SetSpecialOpenHandler();
    engine::Routine onWoodBoxOpen(std::shared_ptr<BoxContain> boxContain, engine::Handle<Puppet> puppetItem);
    engine::Routine changetexByRequest(std::shared_ptr<BoxContain> boxItem, std::string iconName);
    void buidAndfly2position(std::vector<int> ids, glm::vec3 start, glm::vec3 target);
    engine::Routine Modelfly2position(std::vector<int> ids, glm::vec3 start, glm::vec3 target);

    /// The level's clock, for callers that only need the seconds it starts with.
    int StartSeconds() const { return startSeconds_; }

private:
    /// Makes the goose pile's model at the current index, in the box or the funnel, and counts it as a goal.
    engine::Handle<Puppet> MakeGooseModel(float posy, bool iskinematic);
    engine::Routine WaitForBoxAndTables();
    engine::Routine GooseRoutine(int gooseLevel, bool guide);
    PuppetList OneGroupSearch(bool goal, PuppetList* fallback, PuppetList* working);
    void CountDown(CountTable& table, const std::string& type, int* remembered);
    void CountUp(CountTable& table, const std::string& type, int* count);
    void DisplayUpdate(const std::string& type, int count);
    void CheckWin(Puppet& except, bool anyKind);
    void OnWoodBoxOpened(int needType, engine::Handle<Puppet> boxModel, glm::vec3 position);
    void OnCofferOpened(int needType, engine::Handle<Puppet> boxModel, glm::vec3 position);
    void OnSlotMachine(int needType, engine::Handle<Puppet> boxModel, glm::vec3 position);

    void FailLoad(const std::string& why);
    void ClearPile();
    /// The coin and boss piles: goals low up to `end`, the rest and the non-goals higher.
    void BuildLowAndHighPile(const Conf::IntList& goalIds, const Conf::IntList& goalNums, const Conf::IntList& otherIds,
                             const Conf::IntList& otherNums, int end, float highGoal, bool coin);

    bool gooseFirstPileGrowing_ = false;
    /// Where the first goose pile began in the model list; it grows down from here, refills go up from here.
    int gooseFirstPileEnd_ = 0;
    bool refillPending_ = false;
    int startSeconds_ = 0;
};

}  // namespace Tandu::Game
