#include "drive/LevelDrive.h"

#include <algorithm>
#include <map>

#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/LevelLinks.h"
#include "level/play/PickInfo.h"
#include "level/play/PlayerControl.h"
#include "level/play/SceneManger.h"

namespace drive {
namespace {

using engine::Json;
using Tandu::Game::GameTimer;
using Tandu::Game::PickInfo;
using Tandu::Game::PlayerControl;
using Tandu::Game::PupeManager;
using Tandu::Game::Puppet;
using Tandu::Game::PuppetInfo;
using Tandu::Game::RockStack;
using Tandu::Game::SceneManger;

/// Two taps a second at most, as the bot's hand.
constexpr int kFramesPerTap = 30;
/// How long the bot plays before it gives up, in game seconds.
constexpr double kBotLimitSeconds = 20 * 60;

bool InLevel() {
    return SceneManger::instance && PupeManager::instance;
}

/// Whether a touch at the point would reach this model: the interface lets it through and the pick ray hits it.
bool Reaches(const engine::UiSystem& ui, const PlayerControl& control, const Puppet& model, glm::vec2 point) {
    auto* physics = engine::PhysicsSystem::Current();
    if (!physics || !control.cam) return false;
    if (Tandu::Game::LevelLinks::KeepsPress(const_cast<engine::UiSystem&>(ui).ReceiverAt(point))) return false;
    const engine::Ray ray = control.cam->ScreenRay(point);
    const auto hit = physics->Raycast(ray.origin, ray.direction, control.cam->farPlane,
                                      {.layers = control.puppetLayer, .triggers = engine::TriggerHits::Include});
    if (!hit) return false;
    engine::Handle<engine::Collider> collider = physics->ComponentOf(hit->collider);
    if (!collider) return false;
    const auto* info = collider->GetNode().FindInParents<PuppetInfo>();
    return info && info->owner.Get() == &model;
}

/// The name a script gives a pickup: "rocket", "clock" or "star".
std::string PickupName(const PickInfo& pickup) {
    switch (pickup.tp) {
        case PickInfo::Tp::Rocket:
            return "rocket";
        case PickInfo::Tp::TimesUp:
            return "clock";
        case PickInfo::Tp::Star:
            return "star";
    }
    return {};
}

/// A point on screen where a touch reaches the pickup, as for a model.
std::optional<glm::vec2> PickupPoint(const engine::UiSystem& ui, const PlayerControl& control, const PickInfo& pickup) {
    auto* physics = engine::PhysicsSystem::Current();
    if (!physics || !control.cam || !pickup.GetNode().ActiveInTree()) return std::nullopt;
    const glm::vec3 onScreen = control.cam->WorldToScreen(pickup.GetNode().Position());
    const glm::vec2 point(std::round(onScreen.x), std::round(onScreen.y));
    const glm::vec2 screen = const_cast<engine::UiSystem&>(ui).ScreenSize();
    if (onScreen.z < 0 || onScreen.z > 1 || point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y)
        return std::nullopt;
    if (Tandu::Game::LevelLinks::KeepsPress(const_cast<engine::UiSystem&>(ui).ReceiverAt(point))) return std::nullopt;
    const engine::Ray ray = control.cam->ScreenRay(point);
    const auto hit = physics->Raycast(ray.origin, ray.direction, control.cam->farPlane,
                                      {.layers = control.puppetLayer, .triggers = engine::TriggerHits::Include});
    if (!hit) return std::nullopt;
    engine::Handle<engine::Collider> collider = physics->ComponentOf(hit->collider);
    if (!collider || collider->GetNode().FindInParents<PickInfo>() != &pickup) return std::nullopt;
    return point;
}

bool Pickable(const Puppet& model) {
    return model.GetNode().ActiveInTree() && !model.inStack && !model.iningRockSit && model.beTargetState == 0 &&
           !model.CantPick;
}

/// The types seated in the bar, left to right.
std::vector<std::string> BarTypes() {
    std::vector<std::string> types;
    RockStack* bar = RockStack::instance.Get();
    if (!bar) return types;
    for (const auto& model : bar->puppetStackArr) {
        if (model) types.push_back(model->typeP);
    }
    return types;
}

/// The seated types that still take room: a triple that is clearing no longer does.
std::vector<std::string> CountingTypes() {
    std::vector<std::string> types;
    RockStack* bar = RockStack::instance.Get();
    if (!bar) return types;
    for (const auto& model : bar->puppetStackSHadCrash) {
        if (model) types.push_back(model->typeP);
    }
    return types;
}

/// A guide that waits on a button of the level's own bar, such as the spring's first use, is followed as a player
/// would: the one button it lets through is tapped. Whether one was.
bool TapGuidedButton(Driver& driver) {
    const Json state = driver.State();
    bool guiding = false;
    for (const Json& panel : state["panels"].Items()) guiding = guiding || panel.AsText() == "GuidePanel";
    if (!guiding) return false;
    for (const Json& button : state["buttons"].Items()) {
        if (button["panel"].AsText() != "castleinBottom") continue;
        driver.Touch(button["x"].AsFloat(), button["y"].AsFloat());
        driver.Frames(kFramesPerTap - 2);
        return true;
    }
    return false;
}

}  // namespace

std::vector<LevelDrive::Reachable> LevelDrive::ReachableModels() const {
    std::vector<Reachable> found;
    PlayerControl* control = PlayerControl::instance.Get();
    if (!InLevel() || !control || !control->cam) return found;
    const glm::vec2 screen = ui_.ScreenSize();
    for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
        if (!Pickable(*model)) continue;
        const engine::Node& node = model->GetNode();
        // The centre first, then points towards the model's ends along each of its axes: a toy of parts, such as a
        // pair of cherries, may have nothing at its centre.
        const glm::vec3 e = model->bounds.extents * 0.6f;
        const glm::vec3 offsets[] = {glm::vec3(0),         node.Up() * e.y,     -node.Up() * e.y,
                                     node.Right() * e.x,   -node.Right() * e.x, node.Forward() * e.z,
                                     -node.Forward() * e.z};
        for (const glm::vec3& offset : offsets) {
            const glm::vec3 at = node.Position() + offset;
            const glm::vec3 onScreen = control->cam->WorldToScreen(at);
            const glm::vec2 point(std::round(onScreen.x), std::round(onScreen.y));
            if (onScreen.z < 0 || onScreen.z > 1 || point.x < 0 || point.y < 0 || point.x >= screen.x ||
                point.y >= screen.y) {
                continue;
            }
            if (!Reaches(ui_, *control, *model, point)) continue;
            found.push_back({model->typeP, model->isGoal, point, engine::Handle<Puppet>(model)});
            break;
        }
    }
    return found;
}

std::vector<glm::vec2> LevelDrive::ModelPoints() const {
    std::vector<glm::vec2> points;
    for (const Reachable& model : ReachableModels()) points.push_back(model.point);
    return points;
}

bool LevelDrive::Playable() const {
    SceneManger* controller = SceneManger::instance.Get();
    if (!InLevel() || !PupeManager::instance->loadDone) return false;
    if (controller->sceneLoadDone < 2 || controller->gameWinState != SceneManger::Playing) return false;
    if (GameTimer::instance && GameTimer::instance->isTimeScale0) return false;
    return !ReachableModels().empty();
}

void LevelDrive::Describe(Json& state) const {
    if (!InLevel()) return;
    SceneManger& controller = *SceneManger::instance;
    PupeManager& models = *PupeManager::instance;
    Json level = Json::Object();
    const int number = models.castleCache ? models.castleCache->LevelID : Tandu::Game::LevelLinks::CurrentLevel();
    level.Set("number", number);
    level.Set("kind", models.LoadTp);
    level.Set("wall", models.WallMode);
    level.Set("outcome", controller.gameWinState);
    level.Set("secondsLeft", GameTimer::instance ? GameTimer::instance->GetLast() : 0);
    const bool picking = controller.sceneLoadDone >= 2 && controller.gameWinState == SceneManger::Playing &&
                         !(GameTimer::instance && GameTimer::instance->isTimeScale0) && !models.IsInTornado();
    level.Set("picking", picking);
    Json bar = Json::List();
    for (const std::string& type : BarTypes()) bar.Items().push_back(Json(type));
    level.Set("bar", bar);
    Json goals = Json::Object();
    for (const auto& [type, count] : models.goalCountDic) goals.Set(type, count);
    level.Set("goals", goals);
    level.Set("goalsLeft", models.goalNum);
    // Where the level's toys are now, so that a script can see what a tool or a pickup did to them.
    int pile = 0;
    int seated = 0;
    int stacked = 0;
    for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
        if (model->inTempStack) {
            ++stacked;
        } else if (model->inStack || model->iningRockSit) {
            ++seated;
        } else {
            ++pile;
        }
    }
    level.Set("toys", Json::Object({{"pile", pile},
                                    {"bar", seated},
                                    {"stacks", stacked},
                                    {"left", static_cast<int>(models.goalS.size() + models.unGoalS.size())}}));
    level.Set("stars", controller.GetStarCount());
    level.Set("tools", Json::Object({{"rocket", controller.rocketTooling},
                                     {"spring", controller.springTooling},
                                     {"fan", controller.fanTooling},
                                     {"wand", controller.magicBarTooling}}));
    Json reachable = Json::List();
    for (const Reachable& model : ReachableModels()) {
        reachable.Items().push_back(Json::Object({{"type", model.type},
                                                  {"goal", model.goal},
                                                  {"x", static_cast<int>(model.point.x)},
                                                  {"y", static_cast<int>(model.point.y)}}));
    }
    level.Set("models", reachable);
    state.Set("level", level);
}

std::optional<Json> LevelDrive::Command(Driver& driver, const std::vector<std::string>& words) const {
    if (words.empty()) return std::nullopt;
    if (words[0] == "solve") return Play(driver, true);
    if (words[0] == "lose") return Play(driver, false);
    if (words[0] == "pick" && words.size() == 2) {
        // One touch on a reachable model of that type, as a finger would: for guided steps that name their toys.
        for (const Reachable& model : ReachableModels()) {
            if (model.type != words[1]) continue;
            driver.Touch(model.point.x, model.point.y);
            return Json::Object({{"ok", true}});
        }
        // Pickups by their kind: a guided star, a rocket or a clock.
        if (PlayerControl* control = PlayerControl::instance.Get(); control && InLevel()) {
            for (PickInfo* pickup : engine::World::Current().FindAll<PickInfo>()) {
                if (PickupName(*pickup) != words[1]) continue;
                if (const auto point = PickupPoint(ui_, *control, *pickup)) {
                    driver.Touch(point->x, point->y);
                    return Json::Object({{"ok", true}});
                }
            }
        }
        return Json::Object({{"ok", false}, {"error", "no model '" + words[1] + "' can be reached"}});
    }
    return std::nullopt;
}

Json LevelDrive::Play(Driver& driver, bool toWin) const {
    if (!InLevel()) return Json::Object({{"ok", false}, {"error", "no level is on"}});
    const int limit = static_cast<int>(kBotLimitSeconds / engine::Clock::kFrameSeconds);
    for (int frame = 0; frame < limit;) {
        const int outcome = SceneManger::instance ? SceneManger::instance->gameWinState : 0;
        if (outcome != SceneManger::Playing) {
            const bool wanted = toWin ? outcome == SceneManger::Won
                                      : outcome == SceneManger::LostFullBar || outcome == SceneManger::LostOnTime;
            if (wanted) return Json::Object({{"ok", true}, {"outcome", outcome}});
            return Json::Object({{"ok", false}, {"error", "the level ended with outcome " + std::to_string(outcome)}});
        }
        if (toWin && TapGuidedButton(driver)) {
            frame += kFramesPerTap;
            continue;
        }
        const std::vector<Reachable> reachable = Playable() ? ReachableModels() : std::vector<Reachable>();
        std::map<std::string, int> inBar;
        for (const std::string& type : CountingTypes()) ++inBar[type];
        int seated = 0;
        for (const auto& [type, count] : inBar) seated += count;
        std::map<std::string, int> onTop;
        for (const Reachable& model : reachable) ++onTop[model.type];
        const std::map<std::string, int> goals(PupeManager::instance->goalCountDic.begin(),
                                               PupeManager::instance->goalCountDic.end());

        // Scores each reachable model; the best one is tapped.
        const Reachable* best = nullptr;
        int bestScore = 0;
        for (const Reachable& model : reachable) {
            const int had = inBar.count(model.type) ? inBar.at(model.type) : 0;
            const bool goal = goals.count(model.type) && goals.at(model.type) > 0;
            int score = 0;
            if (toWin) {
                // Complete what the bar holds first; start a new triple only with room for it, and late in the bar
                // only with the rest of it in sight. Toys that are no goal are taken three at a time, to dig.
                const int inSight = onTop[model.type];
                // A single seated toy whose mates are out of sight is what fills the bar, so one is started blind
                // only while the bar is nearly empty.
                if (had == 2) {
                    score = 1000;
                } else if (had == 1) {
                    if (inSight >= 2 && seated <= 5)
                        score = 600 + (goal ? 100 : 0);
                    else if (seated <= 3)
                        score = 450 + (goal ? 100 : 0);
                } else if (inSight >= 3 && seated <= 4) {
                    score = goal ? 300 : 80;
                } else if (goal && (seated <= 1 || (seated <= 3 && inSight >= 2))) {
                    score = 200 + std::min(inSight, 3) * 20;
                }
            } else {
                // Fill the bar with odd ones out: never a third of a kind.
                if (had == 0) {
                    score = 300 + (goal ? 0 : 10);
                } else if (had == 1) {
                    score = 100;
                }
            }
            if (score > bestScore) {
                bestScore = score;
                best = &model;
            }
        }
        if (!best && toWin && reachable.size() > 0) {
            // Stuck behind toys that are no goal: take what leaves the most room, rather than wait for the clock.
            for (const Reachable& model : reachable) {
                const int had = inBar.count(model.type) ? inBar.at(model.type) : 0;
                if ((had == 1 && seated <= 5) || (had == 0 && seated <= 4)) {
                    best = &model;
                    break;
                }
            }
        }
        if (!best) {
            // Nothing worth tapping yet: the pile may still be settling or a tool still flying.
            driver.Frames(kFramesPerTap / 2);
            frame += kFramesPerTap / 2;
            continue;
        }
        driver.Touch(best->point.x, best->point.y);
        driver.Frames(kFramesPerTap - 2);
        frame += kFramesPerTap;
    }
    return Json::Object({{"ok", false}, {"error", std::string("the bot could not ") + (toWin ? "win" : "lose")}});
}

}  // namespace drive
