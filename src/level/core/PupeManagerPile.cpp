/*
 * Turns a level's configuration into live models, with CreatePuppet as the common last step. The
 * main-line pile is planned first and then made from the plan, at once or in batches over frames.
 * The goose pile works on castleDaEmodelList: placeholders are resolved into models, cards may
 * replace some of them, and generateModel makes the first part of the list one model a frame.
 * After that castleDaEModelIndex points at the next unmade entry, and rechargeModel moves it up as
 * the pile needs more. The count tables are filled by the planning and goose code, not by
 * CreatePuppet.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "content/config/ConfigManager.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "ui/vista/ViewAssetLoader.h"

// Building the pile: the main-line pile in one step, and the goose pile from its pools, layer by layer.
namespace Tandu::Game {

namespace {

constexpr const char* kPuppetTemplate = "level/Puppet";
constexpr const char* kTemplateFolder = "level/";
constexpr float kLowHeight = 0.2f;
constexpr float kHighHeight = 4.0f;
constexpr std::array<int, 4> kGooseLayers{5, 10, 35, 50};
constexpr float kGooseGrowIn = 1.3f;

ConfigManager& Config() {
    return ConfigManager::Instance();
}

// A missing list reads as an empty one; the static vector gives the returned reference something
// that outlives the call.
const std::vector<int>& Ids(const Conf::IntList& list) {
    static const std::vector<int> none;
    return list ? *list : none;
}

int RandomInt(int min, int maxExclusive) {
    return engine::World::Current().GetRandom().Range(min, maxExclusive);
}

/// The mesh box of a baked toy, read once per toy.
PuppetBounds BoundsOf(const std::string& model) {
    static std::unordered_map<std::string, PuppetBounds> cache;
    if (const auto found = cache.find(model); found != cache.end()) return found->second;
    // This box stays in place when the mesh cannot be read, and it is cached like a real one, so a
    // bad file is read and logged once.
    PuppetBounds bounds{{0, 0, 0}, {1, 1, 1}};
    try {
        const engine::MeshData mesh = engine::ReadMeshFile(engine::ContentPath("models/" + model + ".mesh").string());
        // Extents are half sizes: a mesh from (0,0,0) to (2,4,2) gives centre (1,2,1) and extents
        // (1,2,1).
        bounds.center = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        bounds.extents = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    } catch (const std::runtime_error& error) {
        engine::LogError("{}", error.what());
    }
    cache[model] = bounds;
    return bounds;
}

}  // namespace

// Builds the node tree detached, fills it in, then hangs it under the manager's node and lists the
// model in goalS or unGoalS. The position is in world space. The result is an empty handle when
// there is no library, no name or no Puppet in the template, and nothing is listed then. Raising
// type counts and puppetInstantiateCount is left to the caller.
engine::Handle<Puppet> PupeManager::CreatePuppet(const std::string& templateName, int configId, glm::vec3 position,
                                                 bool goal) {
    engine::TemplateLibrary* library = Qv::RDCenter::Vista::TemplateViewAssetLoader::DefaultLibrary();
    if (!library || templateName.empty()) return {};
    // A toy with parts of its own (the wood box's icon and count) has a template of its own.
    const std::string own = std::string(kTemplateFolder) + templateName;
    const bool hasOwn = std::filesystem::exists(engine::ContentPath("templates/" + own + ".json"));
    std::unique_ptr<engine::Node> tree = library->BuildTemplate(hasOwn ? own : std::string(kPuppetTemplate));
    tree->SetName(templateName);
    for (engine::ModelRenderer* renderer : tree->FindAllInChildren<engine::ModelRenderer>(true)) {
        renderer->model = templateName;
    }
    for (engine::Collider* collider : tree->FindAllInChildren<engine::Collider>(true)) collider->model = templateName;
    Puppet* puppet = tree->Find<Puppet>();
    if (!puppet) return {};
    puppet->typeP = templateName;
    puppet->bounds = BoundsOf(templateName);
    puppet->configID = configId;
    puppet->isGoal = goal;
    tree->SetLocalPosition(GetNode().InverseTransformPoint(position));
    tree->SetLocalRotation(glm::quat(1, 0, 0, 0));
    tree->SetLayerInTree(engine::LayerNamed("Puppet"));
    // The move below empties the pointer, so the node is kept by reference and searched again once
    // it is in the scene.
    engine::Node& placed = *tree;
    GetNode().AddChild(std::move(tree));
    Puppet* live = placed.Find<Puppet>();
    if (auto* info = placed.Find<PuppetInfo>()) info->owner = engine::Handle<Puppet>(live);
    (goal ? goalS : unGoalS).emplace_back(live);
    return engine::Handle<Puppet>(live);
}

// Makes no models, yet it is not free of effects: it fills both count tables, raises instanceCount
// and may lower goalNum and maxGoalNum, so run it once for a pile. Without a box or a cached
// castle row the plan is empty and nothing is changed.
std::vector<PupeManager::PlannedModel> PupeManager::PlanMainLinePile(int ReduceUngoalsModelNum, int& instanceCount,
                                                                     int lastLayerNum) {
    std::vector<PlannedModel> plan;
    if (!peers::Box() || !castleCache) return plan;
    const Conf::Castle& row = *castleCache;
    std::vector<BoxContainItem> goals;
    const std::vector<int>& goalIds = Ids(row.GoalID);
    const std::vector<int>& goalNums = Ids(row.GoalNum);
    for (std::size_t i = 0; i < goalIds.size(); ++i)
        goals.push_back({goalIds[i], i < goalNums.size() ? goalNums[i] : 0});
    std::vector<BoxContainItem> others;
    const std::vector<int>& otherIds = Ids(row.UngoalID);
    const std::vector<int>& otherNums = Ids(row.UngoalNum);
    int reduction = ReduceUngoalsModelNum;
    for (std::size_t i = 0; i < otherIds.size(); ++i) {
        int n = i < otherNums.size() ? otherNums[i] : 0;
        // The reduction is used up from the front of the list: with counts 6 and 9 and a reduction
        // of 8, the first entry drops to 0 and the second to 7.
        if (reduction > 0) {
            const int removed = std::min(n, reduction);
            n -= removed;
            reduction -= removed;
        }
        others.push_back({otherIds[i], n});
    }

    int skip = 0;
    for (const BoxContainItem& entry : goals) {
        if (csEvent) {
            if (const std::optional<BoxContainItem> boxed = csEvent->FindIncludeItem(entry.Type)) skip = boxed->Num;
        }
        const std::string name = GetPuppetPrefabByN(Config().GetPrefabNameById(entry.Type));
        if (name.empty()) {
            // A goal that cannot be made could never be cleared: the level is built without it.
            engine::LogError("goal model {} has no template; the level's goals leave it out", entry.Type);
            goalNum -= entry.Num;
            maxGoalNum -= entry.Num;
            continue;
        }
        // The table takes the full number, boxed models included, because they are still goals to
        // clear. With 9 goals and 3 of them boxed, the table says 9 and the plan gets 6.
        goalCountDic[name] = entry.Num;
        for (int i = 0; i < entry.Num; ++i) {
            if (skip > 0) {
                // This one comes out of a special box later.
                --skip;
                continue;
            }
            // The test includes the limit: starting from 0 with lastLayerNum 10, the first 11
            // goals start low and later ones high. Non-goal models draw their height at random and
            // do not raise instanceCount.
            plan.push_back({name, entry.Type, instanceCount <= lastLayerNum ? kLowHeight : kHighHeight, true});
            ++instanceCount;
        }
    }
    for (const BoxContainItem& entry : others) {
        const std::string name = GetPuppetPrefabByN(Config().GetPrefabNameById(entry.Type));
        if (name.empty()) {
            engine::LogError("non-goal model {} has no template {}", entry.Type,
                             Config().GetPrefabNameById(entry.Type));
            continue;
        }
        unGoalCountDic[name] = entry.Num;
        for (int i = 0; i < entry.Num; ++i) {
            plan.push_back({name, entry.Type, RandomInt(0, 2) == 0 ? kHighHeight : kLowHeight, false});
        }
    }
    return plan;
}

void PupeManager::CreatePlanned(const PlannedModel& model) {
    PuppeBoxScreenFit* box = peers::Box();
    if (!box) return;
    engine::Handle<Puppet> made =
        CreatePuppet(model.name, model.configId, box->GetASpherePosOnY(model.height), model.goal);
    // The counter goes up for models really made, so uniCode runs without gaps and
    // OnPuppetFallDone has the right number of landings to wait for.
    if (made) made->uniCode = std::to_string(++puppetInstantiateCount);
}

void PupeManager::castleGoalAndUngoal(int ReduceUngoalsModelNum, int& instanceCount, int lastLayerNum) {
    for (const PlannedModel& model : PlanMainLinePile(ReduceUngoalsModelNum, instanceCount, lastLayerNum))
        CreatePlanned(model);
}

// The plan is taken by value because the routine lives on across frames, after the caller's own
// list may be gone.
engine::Routine PupeManager::BuildMainLinePile(std::vector<PlannedModel> plan) {
    // The pile pours in over a few frames, a batch a frame: made all at once, a large level's first picture of it
    // would hold the screen still for a moment.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (i > 0 && i % kPileBatch == 0) co_await engine::EndOfFrame();
        CreatePlanned(plan[i]);
    }
}

// Finds the interval that holds the number, both ends excluded: with bounds 0, 20, 50 the number
// 30 gives index 1. Zero, or a number inside no interval, gives 0.
int PupeManager::judgeIndex(const std::vector<int>& bounds, int remainModelNum) {
    if (remainModelNum == 0) return 0;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        if (bounds[i] < remainModelNum && remainModelNum < bounds[i + 1]) return static_cast<int>(i);
    }
    return 0;
}

// Equal placeholders become the same model, so groups laid out in modelidList stay groups.
// Placeholder 3007 draws from pool 3, and the drawn entry leaves the pool so that another
// placeholder does not get it too. A placeholder with an empty pool is left out, which makes
// castleDaEmodelList shorter than modelidList.
void PupeManager::ResolveGooseModels() {
    castleDaEmodelList.clear();
    std::map<int, int> resolved;
    for (int placeholder : modelidList) {
        if (const auto found = resolved.find(placeholder); found != resolved.end()) {
            castleDaEmodelList.push_back(found->second);
            continue;
        }
        std::vector<int>& pool = castleDaEPools[placeholder / 1000];
        if (pool.empty()) {
            engine::LogError("the goose pool of type {} has no model left for {}", placeholder / 1000, placeholder);
            continue;
        }
        // The last entry of a pool is never drawn while the pool holds two or more.
        const int last = std::max(static_cast<int>(pool.size()) - 2, 0);
        // The upper end is exclusive: a pool of 5 has last = 3 and draws from indices 0 to 3, a
        // pool of 1 draws index 0.
        const int index = RandomInt(0, last + 1);
        const int model = pool[static_cast<std::size_t>(index)];
        castleDaEmodelList.push_back(model);
        resolved[placeholder] = model;
        pool.erase(pool.begin() + index);
    }
}

// Each card takes the place of three equal models in the late part of the list; with maxGoalNum 90
// that part starts at index 60. Types are tried in list order until one has three entries there,
// and a card that finds none is not used. Swapping whole groups of three leaves the list length
// and the other groups intact. Run it after ResolveGooseModels, whose result it edits.
void PupeManager::SubstituteGooseCards(const std::vector<int>& cardModels) {
    const int from = (2 * maxGoalNum) / 3;
    for (int card : cardModels) {
        for (std::size_t position = 0; position < modelidList.size() && position < castleDaEmodelList.size();
             ++position) {
            const int model = castleDaEmodelList[position];
            std::vector<int> same;
            for (int i = from; i < static_cast<int>(castleDaEmodelList.size()); ++i) {
                if (castleDaEmodelList[static_cast<std::size_t>(i)] == model) same.push_back(i);
            }
            if (same.size() < 3) continue;
            for (int k = 0; k < 3; ++k) {
                const int pick = RandomInt(0, static_cast<int>(same.size()));
                const int at = same[static_cast<std::size_t>(pick)];
                engine::LogInfo("替换的模型index {}", at);
                castleDaEmodelList[static_cast<std::size_t>(at)] = card;
                same.erase(same.begin() + pick);
            }
            break;
        }
    }
}

engine::Routine PupeManager::generateModel(int num) {
    std::vector<int> totals;
    int sum = 0;
    // Running sums of the layers: 5, 15, 50, 100, with num added as a last step when it is above
    // 100.
    for (int layer : kGooseLayers) totals.push_back(sum += layer);
    if (sum < num) totals.push_back(num);
    const int size = static_cast<int>(castleDaEmodelList.size());
    // A list shorter than the pile starts from its own end, so that none of it is left out.
    const int wanted = std::min(num, size);
    // The first pile is made from its last entry down to index 0. For num 120 and a list of 90 the
    // cursor starts at 89, and gooseFirstPileEnd_ is 90.
    castleDaEModelIndex = std::min(totals.back(), wanted) - 1;
    gooseFirstPileEnd_ = std::min(totals.back(), wanted);
    gooseFirstPileGrowing_ = true;
    std::size_t k = 0;
    for (int i = 0; i < wanted; ++i) {
        // Moves to the next layer once enough models exist, and stays on the last one. Counting
        // from zero, 5 models start at height 2, the next 10 at 3 and the next 35 at 4.
        if (puppetInstantiateCount >= totals[k] && k + 2 <= totals.size()) ++k;
        castleDaEgenerateModelStart(2.0f + static_cast<float>(k), false);
        co_await engine::EndOfFrame();
    }
    // The cursor now changes its meaning, from counting down through the first pile to pointing at
    // the first entry not yet made.
    castleDaEModelIndex = std::min(totals.back(), wanted);
    // Has to be cleared before the postponed refill, or rechargeModel would only postpone itself
    // again.
    gooseFirstPileGrowing_ = false;
    if (refillPending_) {
        refillPending_ = false;
        rechargeModel();
    }
    co_await engine::EndOfFrame();
    if (daeGuideLevel) peers::StartGuide();
}

// The downward step used while the first pile grows; castleDaEgenerateModel is the upward one for
// refills. A cursor past the end is pulled back to the last entry and this call makes nothing.
engine::Handle<Puppet> PupeManager::castleDaEgenerateModelStart(float posy, bool iskinematic) {
    if (castleDaEModelIndex < 0) {
        engine::LogInfo("模型已经生成完毕，不需要再次生成");
        return {};
    }
    if (castleDaEModelIndex >= static_cast<int>(castleDaEmodelList.size())) {
        castleDaEModelIndex = static_cast<int>(castleDaEmodelList.size()) - 1;
        return {};
    }
    engine::Handle<Puppet> made = MakeGooseModel(posy, iskinematic);
    --castleDaEModelIndex;
    return made;
}

void PupeManager::castleDaEgenerateModel(float posy, bool iskinematic) {
    if (castleDaEModelIndex >= static_cast<int>(castleDaEmodelList.size())) {
        engine::LogInfo("模型已经生成完毕，不需要再次生成");
        return;
    }
    if (castleDaEModelIndex < 0) return;
    MakeGooseModel(posy, iskinematic);
    ++castleDaEModelIndex;
}

// The caller must have checked castleDaEModelIndex against the list, and moves it afterwards.
// goalNum is not raised here, so a refill does not change the number of goals left.
engine::Handle<Puppet> PupeManager::MakeGooseModel(float posy, bool iskinematic) {
    const int id = castleDaEmodelList[static_cast<std::size_t>(castleDaEModelIndex)];
    const std::string name = Config().GetPrefabNameById(id);
    ++goalCountDic[name];
    glm::vec3 at(0);
    if (WallMode == 2) {
        if (puppePipeScreenFit* pipe = peers::Pipe()) at = pipe->GetRandomPositonOnY(posy);
    } else if (PuppeBoxScreenFit* box = peers::Box()) {
        at = box->daeGetARandomPosOnY(posy);
    }
    engine::Handle<Puppet> made = CreatePuppet(GetPuppetPrefabByN(name), id, at, true);
    if (made) {
        if (iskinematic) made->Setkinematic(true, -1);
        made->doScaleChange(kGooseGrowIn);
        made->uniCode = std::to_string(castleDaEModelIndex);
    }
    ++puppetInstantiateCount;
    return made;
}

void PupeManager::rechargeModel() {
    // While the first pile still grows, the list's cursor belongs to it: the refill runs when it is done.
    if (gooseFirstPileGrowing_) {
        refillPending_ = true;
        return;
    }
    const RockStack* bar = RockStack::instance.Get();
    const int seated = bar ? static_cast<int>(bar->puppetStackSHadCrash.size()) : 0;
    // Entries not yet made plus live models off the bar. With 100 entries, the cursor at 60, 45 in
    // goalS and 5 seated, this is 40 + 45 - 5 = 80.
    const int remaining =
        (static_cast<int>(castleDaEmodelList.size()) - castleDaEModelIndex) + static_cast<int>(goalS.size()) - seated;
    const int index = judgeIndex(remainModelNumSpace, remaining);
    const int wanted =
        index < static_cast<int>(usefulModelNumList.size()) ? usefulModelNumList[static_cast<std::size_t>(index)] : 0;
    // goalS still lists the seated models, so they are added to the wanted number. With 5 seated,
    // 45 wanted and 45 listed, 5 models are missing.
    const int missing = seated + wanted - static_cast<int>(goalS.size());
    if (missing <= 0) {
        engine::LogInfo("当前不需要补充模型");
        return;
    }
    // The list may run out first; castleDaEgenerateModel then makes nothing more.
    for (int i = 0; i < missing; ++i) castleDaEgenerateModel(0, false);
}

}  // namespace Tandu::Game
