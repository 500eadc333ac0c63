/*
 * Builds a level's pile of models from the table row of its kind. Start clears the state and loads
 * the templates if the tables are in, then LoadOnConfig starts the routine that LoadTp asks for.
 * Each routine first waits for the fitted box and the tables, then reads its row, derives the goal
 * count and time, fills the pile and starts the clock. It sets loadDone last; a routine without a
 * usable row ends through FailLoad with loadDone still false. The routines share the manager's
 * fields, so one runs per level.
 */
#include "level/core/PupeManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/physics/ModelShapes.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/LevelPeers.h"
#include "level/core/ModelIcon.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "shell/Game.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/sdk/Analytics.h"
#include "storage/UserDataManager.h"

// The model manager's creation, its templates and its loading routines by level kind.
namespace Tandu::Game {

ENGINE_COMPONENT(PupeManager)

namespace {

// The guide level has its own row in the goose table, under this level id.
constexpr int kGuideGooseLevel = 999;

ConfigManager& Config() {
    return ConfigManager::Instance();
}

// Returns a copy of the first row that matches, so the caller can keep it without holding on to
// the table. Gives nothing when the table is not loaded or no row fits.
template <class Row, class Loader>
std::optional<Row> RowWhere(const Loader& loader, const std::function<bool(const Row&)>& match) {
    const auto& rows = loader.GetAllItems();
    if (!rows) return std::nullopt;
    for (const auto& row : *rows) {
        if (row && match(*row)) return *row;
    }
    return std::nullopt;
}

std::optional<Conf::Castle> CastleRow(int level) {
    return RowWhere<Conf::Castle>(Config().castleLoader,
                                  [level](const Conf::Castle& row) { return row.LevelID == level; });
}

std::optional<Conf::CastleDaETheme> GooseRow(int level) {
    return RowWhere<Conf::CastleDaETheme>(Config().castleDaEThemeLoder,
                                          [level](const Conf::CastleDaETheme& row) { return row.LevelID == level; });
}

std::optional<Conf::Castle_spec> SpecRow(int id) {
    return RowWhere<Conf::Castle_spec>(Config().castle_specLoader,
                                       [id](const Conf::Castle_spec& row) { return row.ID == id; });
}

const std::vector<int>& Ids(const Conf::IntList& list) {
    static const std::vector<int> none;
    return list ? *list : none;
}

CastleModule* Castles() {
    return Game::Instance().GetModule<CastleModule>();
}
SceneModule* Scenes() {
    return Game::Instance().GetModule<SceneModule>();
}

int SceneGooseGrade() {
    SceneModule* scenes = Scenes();
    return scenes ? static_cast<int>(scenes->GetGooseLevelModel()) : 1;
}

}  // namespace

void PupeManager::OnCreate() {
    if (PupeManager* existing = instance.Get(); existing && existing != this) {
        engine::LogInfo("a second model manager on {} is removed; the level's manager is on {}", GetNode().Name(),
                        existing->GetNode().Name());
        // This object may be gone after the call, so the method returns without touching another
        // member.
        engine::DestroyNow(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<PupeManager>(this);
    hadShapeLine = UserDataManager::Instance().equitShapeLineState >= 0;
    RendoChanger::level = this;
}

void PupeManager::OnDestroy() {
    puppetPrefabs.clear();
    // The level's toy icons, meshes and hulls go with it; the next level reads those it shows.
    ReleaseModelIcons();
    if (engine::RenderSystem* render = engine::RenderSystem::Current()) render->ReleaseMeshes();
    engine::ReleaseModelShapes();
    // Both are cleared only when they point here, so a second manager that is being removed does
    // not sign off the level's own.
    if (instance.Get() == this) instance = {};
    if (RendoChanger::level == this) RendoChanger::level = nullptr;
}

void PupeManager::Start() {
    isSpecEvent = false;
    castle_Spec_cfg.reset();
    SpecEventID = -1;
    loadGoalPpIconDone = false;
    peers::ClearWinFlag();
    GetNode().SetLocalScale(1.0f);
    puppetPrefabs.clear();
    // Templates are named by the tables: a scene opened before they have loaded takes its templates after.
    if (Config().loadDone) loadPuppets();
    // Starts even when the tables are not in yet, because the routines wait for them.
    LoadOnConfig();
}

void PupeManager::loadPuppets() {
    std::vector<int> ids;
    if (LoadTp == kGoose) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM_CheckGame();
        const int level = peers::CurrentGooseLevel();
        // In the guide the theme comes from the guide's row, while the cards further down still
        // come from the row of the current level.
        const int themeLevel = UserDataManager::Instance().ifdaeGuide() ? kGuideGooseLevel : level;
        const std::optional<Conf::CastleDaETheme> themeRow = GooseRow(themeLevel);
        const std::optional<Conf::CastleDaETheme> levelRow = GooseRow(level);
        if (themeRow && Config().castleDaEPoolLoder.GetAllItems()) {
            for (const auto& pool : *Config().castleDaEPoolLoder.GetAllItems()) {
                if (pool && pool->Theme == themeRow->Theme) {
                    for (int id : Ids(pool->ModelList)) ids.push_back(id);
                }
            }
        }
        // The guide's or theme's row supplies the cards only when the current level has no row of
        // its own.
        const std::optional<Conf::CastleDaETheme>& cards = levelRow ? levelRow : themeRow;
        if (cards) {
            for (int id : Ids(cards->ChickenID)) ids.push_back(id);
        }
    } else if (LoadTp == kMainLine) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::BGM);
        castleCache = CastleRow(peers::CurrentLevel());
        if (castleCache) {
            for (int id : Ids(castleCache->GoalID)) ids.push_back(id);
            for (int id : Ids(castleCache->UngoalID)) ids.push_back(id);
            ids.push_back(castleCache->ChickenID);
            if (castleCache->SpecialEvent != 0) {
                if (const std::optional<Conf::Castle_spec> event = SpecRow(castleCache->SpecialEvent)) {
                    // The box, coffer or slot machine is itself a model and needs a template. Type
                    // 1 adds the contents of its boxes too, since those are models as well.
                    if (event->Type == 1) {
                        ids.push_back(woodBoxId);
                        if (event->BoxContainType) {
                            for (const auto& inner : *event->BoxContainType)
                                ids.insert(ids.end(), inner.begin(), inner.end());
                        }
                    } else if (event->Type == 2) {
                        ids.push_back(secureBoxId);
                    } else if (event->Type == 3) {
                        ids.push_back(tigerBoxId);
                    }
                }
            }
        }
    }
    for (int id : ids) {
        // An id of 0 in the tables means no model, such as a level without a card.
        if (id == 0) continue;
        const std::string name = Config().GetPrefabNameById(id);
        const bool found = !name.empty() && std::filesystem::exists(engine::ContentPath("models/" + name + ".mesh"));
        if (!found) engine::LogError("model {} failed to load: template {}", id, name);
        // A model without a mesh still takes an entry, an empty one. The list is then not empty,
        // so WaitForBoxAndTables does not load everything a second time, and the lookup by name
        // skips the entry.
        puppetPrefabs.push_back(found ? name : std::string());
    }
}

// Checks a name against the loaded templates and returns it cleaned, or empty when there is none.
// Callers use the empty result to tell that a model cannot be made.
std::string PupeManager::GetPuppetPrefabByN(const std::string& name) const {
    if (name.empty()) {
        engine::LogInfo("a model template was asked for without a name");
        return {};
    }
    const auto trim = [](std::string text, const char* what) {
        const std::size_t start = text.find_first_not_of(what);
        if (start == std::string::npos) return std::string();
        const std::size_t end = text.find_last_not_of(what);
        return text.substr(start, end - start + 1);
    };
    // Line breaks go first, then spaces: "Duck \n" becomes "Duck " and then "Duck". In the other
    // order the space before the line break would stay, and the name would match no template.
    const std::string trimmed = trim(trim(name, "\n"), " ");
    for (const std::string& prefab : puppetPrefabs) {
        if (!prefab.empty() && prefab == trimmed) return prefab;
    }
    return {};
}

void PupeManager::LoadOnConfig() {
    // A kind without a case starts no routine, and loadDone keeps the value it had.
    switch (LoadTp) {
        case kMainLine:
            StartRoutine(LoadOnConfigCor(false));
            break;
        case kCoin:
            StartRoutine(LoadOnConfigCorMoney());
            break;
        case kBoss:
            StartRoutine(LoadOnConfigCorMonster());
            break;
        case kGoose:
            // The answer picks between the guide and the player's current goose level, and
            // daeGuideLevel records which one is running.
            if (UserDataManager::Instance().ifFirstRundaeThenSet()) {
                daeGuideLevel = true;
                StartRoutine(LoadOnConfigCorDaEGuide());
            } else {
                daeGuideLevel = false;
                StartRoutine(LoadOnConfigCorDaE(peers::CurrentGooseLevel()));
            }
            break;
        default:
            break;
    }
}

engine::Routine PupeManager::WaitForBoxAndTables() {
    co_await engine::EndOfFrame();
    const auto fitted = [] {
        // The box is looked up again each frame, because it may not exist yet when the wait
        // begins.
        PuppeBoxScreenFit* box = peers::Box();
        return box && box->fitDone;
    };
    while (!fitted()) co_await engine::EndOfFrame();
    while (!Config().loadDone) co_await engine::EndOfFrame();
    // Catches up when Start ran before the tables were in. Coin and boss levels list no ids in
    // loadPuppets, so their templates are still missing here and BuildLowAndHighPile adds them.
    if (puppetPrefabs.empty()) loadPuppets();
}

// Shows the error but does not end the routine that calls it, so each caller has to leave with
// co_return right after.
void PupeManager::FailLoad(const std::string& why) {
    // A level that cannot be built shows the general error and goes back to the level's menu.
    engine::LogError("{}", why);
    peers::ShowLoadError(LoadTp == kGoose);
}

engine::Routine PupeManager::LoadOnConfigCor(bool /*difficalDown*/) {
    WallMode = 1;
    loadDone = false;
    co_await WaitForBoxAndTables();
    goalNum = 0;
    castleCache = CastleRow(peers::CurrentLevel());
    CastleModule* castles = Castles();
    // The index from the castle module decides about the reduction and is named in the error,
    // while the row itself is found by the current level.
    const int castleIndex = castles ? castles->curCastleIndex() : peers::CurrentLevel();
    if (!castleCache) {
        FailLoad("当前关卡，无配置 " + std::to_string(castleIndex));
        co_return;
    }
    peers::InitCards({peers::CurrentDropCard()});
    if (castleCache->SpecialEvent != 0) csEvent = std::make_shared<CastleSpecEvent>(castleCache->SpecialEvent);
    int time = castleCache->Time;
    goalNum = 0;
    for (int n : Ids(castleCache->GoalNum)) goalNum += n;
    maxGoalNum = goalNum;
    // The player's points set the time and the share of goals in `ratio`. With a row time of 180,
    // a negative value gives 195 seconds and 0.2, 0 or 1 gives 180 and 0.5, 2 or 3 gives 170 and
    // 0.6, and 4 or more gives 165 and 0.8.
    const int point = castles ? castles->getPlayerPoint() : 0;
    float ratio = 0.5f;
    if (point < 0) {
        time += 15;
        ratio = 0.2f;
    } else if (point <= 1) {
        ratio = 0.5f;
    } else if (point <= 3) {
        time -= 10;
        ratio = 0.6f;
    } else {
        time -= 15;
        ratio = 0.8f;
    }
    const int retries = UserDataManager::Instance().failureInCastleCount;
    // Each failed try adds 3, up to 15: two failures give 6, and five or more give 15. Castles up
    // to index 20 get no reduction, however often the player has failed.
    const int reduction = castleIndex <= 20 ? 0 : std::clamp(3 * retries, 0, 15);
    // Rounded up, so 45 goals at a ratio of 0.5 give 23.
    const int lastLayerNum = static_cast<int>(std::ceil(ratio * static_cast<float>(goalNum)));
    std::vector<std::int32_t> startItems;
    if (SceneModule* scenes = Scenes()) {
        for (int item : scenes->GetLevelStartUseItemTypeList()) startItems.push_back(item);
    }
    // Sent after the adjustment above, so the report carries the time the player really gets, not
    // the one in the row.
    Analytics::Inst().Report_game_start(castleCache->HardLevel == 1, time, startItems, 1, peers::LastLevelWinState(),
                                        -1);
    unGoalS.clear();
    goalS.clear();
    goalCountDic.clear();
    unGoalCountDic.clear();
    puppetInstantiateCount = 0;
    int counter = 0;
    if (csEvent) {
        const int type = csEvent->EventType();
        // EventType answers 0 when the event's row was not found, so a missing row also ends the
        // level here, before any box is placed.
        if (type < 1 || type > 3) {
            FailLoad("the level's special event has a type the game does not know: " +
                     std::to_string(castleCache->SpecialEvent));
            co_return;
        }
        // The boxes are placed before the pile is planned and built, and the handler that opens
        // them is set once the pile stands. Until then ChangeGather finds no handler to call.
        PlaceSpecialBoxes();
        co_await BuildMainLinePile(PlanMainLinePile(reduction, counter, lastLayerNum));
        SetSpecialOpenHandler();
    } else {
        co_await BuildMainLinePile(PlanMainLinePile(reduction, counter, lastLayerNum));
    }
    puppetFallDoneCount = 0;
    InitGameTimeShow(time);
    // Goes up before the goal icons are read; those have their own flag, loadGoalPpIconDone.
    loadDone = true;
    StartRoutine(LoadAndInitGoalDisplayInfos());
}

engine::Routine PupeManager::LoadOnConfigCorMoney() {
    loadDone = false;
    co_await WaitForBoxAndTables();
    goalNum = 0;
    CastleModule* castles = Castles();
    // Without a castle module the index is -1, and the fallback below steps in if no row has that
    // position.
    const int index = castles ? castles->curCastleMoneyIndex() : -1;
    castleMoneyCache = RowWhere<Conf::CastleMoney>(
        Config().castleMoneyLoader, [index](const Conf::CastleMoney& row) { return row.Position == index; });
    // Opened on its own, the scene plays the first coin level.
    if (!castleMoneyCache) {
        castleMoneyCache =
            RowWhere<Conf::CastleMoney>(Config().castleMoneyLoader, [](const Conf::CastleMoney&) { return true; });
        // The position of the row really played goes back to the module, so that later readings of
        // the index agree with this level.
        if (castleMoneyCache && castles) castles->curCastleMoneyIndex(castleMoneyCache->Position);
    }
    if (!castleMoneyCache) {
        FailLoad("当前关卡，无配置 " + std::to_string(index));
        co_return;
    }
    const int time = castleMoneyCache->Time;
    for (int n : Ids(castleMoneyCache->GoalNum)) goalNum += n;
    maxGoalNum = goalNum;
    // The last goal index that goes to the bottom of the pile: 21 goals give 16.8, rounded up to
    // 17.
    const int end = static_cast<int>(std::ceil(0.8 * goalNum));
    ClearPile();
    BuildLowAndHighPile(castleMoneyCache->GoalID, castleMoneyCache->GoalNum, castleMoneyCache->UngoalID,
                        castleMoneyCache->UngoalNum, end, 2, true);
    puppetFallDoneCount = 0;
    InitGameTimeShow(time);
    loadDone = true;
    // No icon routine is started for coin levels, so nothing else would raise this flag.
    loadGoalPpIconDone = true;
}

engine::Routine PupeManager::LoadOnConfigCorMonster() {
    loadDone = false;
    co_await WaitForBoxAndTables();
    goalNum = 0;
    CastleModule* castles = Castles();
    const int index = castles ? castles->curCastleMonsterIndex() : -1;
    castleMonsterCache = RowWhere<Conf::CastleMonster>(
        Config().castleMonsterLoader, [index](const Conf::CastleMonster& row) { return row.Position == index; });
    // Opened on its own, the scene plays the first boss level.
    if (!castleMonsterCache) {
        castleMonsterCache = RowWhere<Conf::CastleMonster>(Config().castleMonsterLoader,
                                                           [](const Conf::CastleMonster&) { return true; });
        if (castleMonsterCache && castles) castles->curCastleMonsterIndex(castleMonsterCache->Position);
    }
    if (!castleMonsterCache) {
        FailLoad("当前关卡，无配置 " + std::to_string(index));
        co_return;
    }
    const int time = castleMonsterCache->Time;
    for (int n : Ids(castleMonsterCache->GoalNum)) goalNum += n;
    maxGoalNum = goalNum;
    const std::vector<float> ratios =
        castleMonsterCache->GoalRatio ? *castleMonsterCache->GoalRatio : std::vector<float>{};
    // The second entry of the row's ratios counts; a list with fewer than two entries gives 0.8.
    const float ratio = ratios.size() > 1 ? ratios[1] : 0.8f;
    const int end = static_cast<int>(std::ceil(ratio * static_cast<float>(goalNum)));
    ClearPile();
    // The goals above the others start at height 4 here, against 2 in coin levels.
    BuildLowAndHighPile(castleMonsterCache->GoalID, castleMonsterCache->GoalNum, castleMonsterCache->UngoalID,
                        castleMonsterCache->UngoalNum, end, 4, false);
    puppetFallDoneCount = 0;
    InitGameTimeShow(time);
    loadDone = true;
    StartRoutine(LoadAndInitGoalDisplayInfos());
}

// Clears the books only and destroys no models. The instance count starts over, so the next model
// made is numbered 1.
void PupeManager::ClearPile() {
    unGoalS.clear();
    goalS.clear();
    goalCountDic.clear();
    unGoalCountDic.clear();
    puppetInstantiateCount = 0;
}

// Lays the pile in three parts: goals up to index `end` at height 0, then all other models at
// height 2, then the remaining goals on top. With 30 goals and an `end` of 24, goals 0 to 24 lie
// below and 25 to 29 above. The index runs on across all goal types, so a single type can be split
// between bottom and top.
void PupeManager::BuildLowAndHighPile(const Conf::IntList& goalIds, const Conf::IntList& goalNums,
                                      const Conf::IntList& otherIds, const Conf::IntList& otherNums, int end,
                                      float highGoal, bool coin) {
    PuppeBoxScreenFit* box = peers::Box();
    if (!box) return;
    // These scenes load no templates at their start: the pile takes the baked toys its row names.
    const auto ensure = [this](const std::string& name) {
        // Adds a template once, and only when its mesh exists. The name comes back either way, so
        // a toy without a mesh is noticed later, when its template is looked up.
        if (!name.empty() && GetPuppetPrefabByN(name).empty() &&
            std::filesystem::exists(engine::ContentPath("models/" + name + ".mesh"))) {
            puppetPrefabs.push_back(name);
        }
        return name;
    };
    const auto nameOf = [&](int id) {
        // Coin levels name their goals through a lookup of their own, while the other models use
        // the common one in both kinds.
        return ensure(coin ? ConfigManager::GetPrefabNameByIdMoneyCastle(id) : Config().GetPrefabNameById(id));
    };
    const auto makeOthers = [&] {
        for (std::size_t i = 0; i < Ids(otherIds).size(); ++i) {
            const int id = Ids(otherIds)[i];
            const std::string name = GetPuppetPrefabByN(ensure(Config().GetPrefabNameById(id)));
            if (name.empty()) {
                engine::LogError("non-goal model {} has no template {}", id, Config().GetPrefabNameById(id));
                continue;
            }
            // An id without a matching count is taken as 0 and makes no models.
            const int count = i < Ids(otherNums).size() ? Ids(otherNums)[i] : 0;
            unGoalCountDic[name] = count;
            for (int k = 0; k < count; ++k) {
                engine::Handle<Puppet> made = CreatePuppet(name, id, box->GetASpherePosOnY(2), false);
                // The number rises only for models really made, so the codes have no gaps. Goals
                // and other models share the one count.
                if (made) made->uniCode = std::to_string(++puppetInstantiateCount);
            }
        }
    };
    int g = 0;
    bool othersMade = false;
    for (std::size_t i = 0; i < Ids(goalIds).size(); ++i) {
        const int id = Ids(goalIds)[i];
        const std::string name = nameOf(id);
        const int count = i < Ids(goalNums).size() ? Ids(goalNums)[i] : 0;
        goalCountDic[name] = count;
        for (int k = 0; k < count; ++k, ++g) {
            // The flag is needed because the index stays above `end` for every later goal, and the
            // other models must be made just once.
            if (g > end && !othersMade) {
                makeOthers();
                othersMade = true;
            }
            const float height = g <= end ? 0.0f : (coin ? 2.0f : highGoal);
            engine::Handle<Puppet> made =
                CreatePuppet(GetPuppetPrefabByN(name), id, box->GetASpherePosOnY(height), true);
            if (made) made->uniCode = std::to_string(++puppetInstantiateCount);
        }
    }
}

engine::Routine PupeManager::LoadOnConfigCorDaE(int gooseLevel) {
    return GooseRoutine(gooseLevel, false);
}

engine::Routine PupeManager::LoadOnConfigCorDaEGuide() {
    return GooseRoutine(kGuideGooseLevel, true);
}

engine::Routine PupeManager::GooseRoutine(int gooseLevel, bool guide) {
    if (guide) {
        daedifficultLevel = 1;
    } else {
        std::vector<int> cards;
        for (const auto& [card, count] : peers::GooseDropCards()) {
            // Turns counts into single cards: two of card 12 and one of card 15 become {12, 12,
            // 15}.
            for (int i = 0; i < count; ++i) cards.push_back(card);
        }
        peers::InitCards(cards);
        // The grade has to stay within 1 to 5, because grade - 1 is the index into the five lists
        // below.
        daedifficultLevel = engine::World::Current().GetRandom().Range(1, 6);
    }
    loadDone = false;
    co_await engine::EndOfFrame();
    if (guide) peers::SetPickLayer("Water");
    co_await WaitForBoxAndTables();
    // The row of an earlier level is dropped before the new lookup, so a failed one cannot leave
    // old data behind.
    castleDaEThemeCache.reset();
    if (!guide) UserDataManager::Instance().readDaEthemeData();
    castleDaEThemeCache = GooseRow(gooseLevel);
    int time = guide ? -1 : 0;
    if (!castleDaEThemeCache) {
        FailLoad("当前关卡配置错误 " + std::to_string(gooseLevel));
        co_return;
    }
    // A reference into the cache, so castleDaEThemeCache must not be reset or replaced while the
    // rest of the routine reads the row.
    const Conf::CastleDaETheme& row = *castleDaEThemeCache;
    WallMode = row.Container;
    PuppeBoxScreenFit* box = peers::Box();
    // Container 1 plays in the box and closes the pipe; container 2 plays in the funnel and closes
    // the box's round. Another value ends the level, as there would be nothing to hold the pile.
    if (WallMode == 1) {
        if (puppePipeScreenFit* pipe = peers::Pipe()) pipe->closePipe();
        if (box) {
            box->LiftForStacks(true);
            box->setDaeColRange();
        }
    } else if (WallMode == 2) {
        if (box) {
            box->LiftForStacks(false);
            box->CloseBoxRound();
        }
    } else {
        FailLoad("the goose level's container is neither a box nor a funnel: " + std::to_string(row.Container));
        co_return;
    }
    const std::vector<int> cardModels = Ids(row.ChickenID);
    time = row.Time;
    Analytics::Inst().Report_game_start(guide ? false : daedifficultLevel > 1, time, {}, guide ? 4 : 2,
                                        guide ? 1 : peers::LastLevelWinState(), SceneGooseGrade());
    usefulModelNumList = Ids(row.UsefulModel);
    remainModelNumSpace = Ids(row.RemainModel);
    castleDaEPools.clear();
    if (const auto& pools = Config().castleDaEPoolLoder.GetAllItems()) {
        for (const auto& pool : *pools) {
            // The pools are keyed by model type, so of two pools of this theme with the same type
            // the later one counts.
            if (pool && pool->Theme == row.Theme) castleDaEPools[pool->ModelType] = Ids(pool->ModelList);
        }
    }
    const std::array<const Conf::IntList*, 5> grades{&row.Level_1, &row.Level_2, &row.Level_3, &row.Level_4,
                                                     &row.Level_5};
    if (guide) {
        daedifficultLevel = 1;
        modelidList = Ids(row.Level_1);
    } else {
        const bool anyList = std::any_of(grades.begin(), grades.end(), [](const Conf::IntList* list) {
            return list->has_value() && !(*list)->empty();
        });
        if (!anyList) {
            // Drawing a grade again and again would never end.
            FailLoad("当前关卡配置错误 " + std::to_string(gooseLevel));
            co_return;
        }
        while (true) {
            // An empty or absent list sends the loop to another draw. If only Level_2 has models
            // and the grade is 4, it draws until 2 comes up, and daedifficultLevel then names the
            // grade whose list is played.
            const Conf::IntList& list = *grades[static_cast<std::size_t>(daedifficultLevel - 1)];
            if (list && !list->empty()) {
                modelidList = *list;
                break;
            }
            daedifficultLevel = engine::World::Current().GetRandom().Range(1, 6);
        }
    }
    // In goose levels every entry of the list is one goal, so the goal count is simply its length.
    goalNum = maxGoalNum = static_cast<int>(modelidList.size());
    goalS.clear();
    unGoalS.clear();
    goalCountDic.clear();
    unGoalCountDic.clear();
    puppetInstantiateCount = 0;
    // Follows the filling of modelidList and the pools. The card step comes after it, and the
    // guide skips that step, so it gets no cards.
    ResolveGooseModels();
    if (!guide) SubstituteGooseCards(cardModels);
    const int index = judgeIndex(remainModelNumSpace, static_cast<int>(castleDaEmodelList.size()));
    // The two lists of the row work as a pair: the place found in remainModelNumSpace picks the
    // number in usefulModelNumList. A place past the end gives 0. Only the upper end is tested, so
    // judgeIndex has to answer 0 or more.
    const int wanted =
        index < static_cast<int>(usefulModelNumList.size()) ? usefulModelNumList[static_cast<std::size_t>(index)] : 0;
    // Started, not awaited: the clock and loadDone below follow without waiting for the routine to
    // end.
    StartRoutine(generateModel(wanted));
    puppetFallDoneCount = 0;
    InitGameTimeShow(time);
    loadDone = true;
    StartRoutine(LoadAndInitGoalDisplayInfos());
}

void PupeManager::InitGameTimeShow(int seconds) {
    // Rounding down keeps the seconds between 0 and 59, also below zero: 195 becomes 3 minutes and
    // 15 seconds, and -1 becomes -1 minutes and 59 seconds.
    const int minutes = static_cast<int>(std::floor(static_cast<double>(seconds) / 60.0));
    startSeconds_ = seconds;
    peers::StartClock(minutes, seconds - 60 * minutes, 2.0f);
}

engine::Routine PupeManager::LoadAndInitGoalDisplayInfos() {
    loadGoalPpIconDone = false;
    // The entries go into the list first: a panel that holds it already sees the icons once they are in.
    const std::size_t first = goalDisplayInfoS.size();
    for (const auto& [type, count] : goalCountDic) {
        GoalDisplayInfo info;
        info.puppetType = type;
        info.num = count;
        goalDisplayInfoS.push_back(info);
    }
    co_await engine::NextFrame();
    for (std::size_t i = first; i < goalDisplayInfoS.size(); ++i) {
        GoalDisplayInfo& info = goalDisplayInfoS[i];
        // An icon that cannot be read leaves the name empty, and the flag still goes up after the
        // loop, so one bad picture does not hold up the others.
        info.sprite = ModelIconSprite(Config().GetPuppetIconName(info.puppetType));
    }
    loadGoalPpIconDone = true;
}

// Returns the name itself when it is a known icon, and an empty string with a log line when it is
// not.
std::string PupeManager::GetIconByName(const std::string& name) const {
    for (const std::string& icon : puppetIconS) {
        if (icon == name) return icon;
    }
    engine::LogInfo("no icon named {}", name);
    return {};
}

// Multiplies the present scale rather than setting it, so calls add up: a factor of 2 applied
// twice makes the node four times as large.
void PupeManager::changeScale(engine::Node& object, float factor) {
    object.SetLocalScale(object.LocalScale() * factor);
}

void PupeManager::ClearChilds() {
    // The nodes are collected first and destroyed afterwards, because destroying one during the
    // walk would shift the child indexes still in use.
    std::vector<engine::Handle<engine::Node>> inactive;
    const std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            engine::Node& child = node.Child(i);
            // Looks at the node's own switch, not at its parents'. An active child of an inactive
            // node is not listed, but goes when its parent is destroyed.
            if (!child.ActiveSelf()) inactive.emplace_back(&child);
            walk(child);
        }
    };
    walk(GetNode());
    for (const auto& node : inactive) {
        // The walk also enters inactive nodes, so a parent and its child can both be listed, the
        // parent first. The test skips a child that has already gone with its parent.
        if (node) engine::DestroyNow(engine::Handle<engine::Object>(node.Get()));
    }
}

// Puts back the same three special event fields that Start resets; csEvent and the pile's counts
// stay as they are.
void PupeManager::StageReset() {
    isSpecEvent = false;
    castle_Spec_cfg.reset();
    SpecEventID = -1;
}

}  // namespace Tandu::Game
