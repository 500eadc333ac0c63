// What one frame of the level costs: the real level scene with a pile of toys kept awake and one toy held.
#include <GLES3/gl3.h>
#include <malloc.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/Connect.h"
#include "app/Launch.h"
#include "app/StartGame.h"
#include "content/config/ConfigManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Broadcast.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Random.h"
#include "engine/device/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/World.h"
#include "engine/ui/TextService.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/SimpleEventManager.h"
#include "framework/logging/LogUtil.h"
#include "framework/timer/TimerMgr.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/PlayerControl.h"
#include "shell/Game.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "standin/server/StandInServer.h"
#include "storage/LocalStore.h"

namespace {

using Tandu::Game::PupeManager;
using Tandu::Game::Puppet;

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Quantile(std::vector<double> values, double at) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(at * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double ProcessorMs();

/// The longest frame of a stretch, and the processor time of the costliest: on a shared machine the first tells
/// the wait, the second the work, which other programs do not change.
struct Longest {
    double ms = 0;
    double processorMs = 0;
};

/// Runs logic frames, one in `drawEvery` drawn, until `done` holds; false after `seconds` of game time. `longest`
/// keeps the longest frame.
template <class Done>
bool RunUntil(engine::Host& host, Done done, double seconds, Longest* longest = nullptr, int drawEvery = 1) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        if (done()) return true;
        const double start = NowMs();
        const double processor = ProcessorMs();
        host.Step(frame % drawEvery == 0);
        glFinish();
        if (!longest) continue;
        longest->ms = std::max(longest->ms, NowMs() - start);
        longest->processorMs = std::max(longest->processorMs, ProcessorMs() - processor);
    }
    return done();
}

/// Makes the level's pile hold `count` toys: more of the kinds it has, or fewer by taking toys out.
void SizePile(PupeManager& manager, int count) {
    std::vector<engine::Handle<Puppet>> toys;
    for (const auto& list : {manager.goalS, manager.unGoalS}) {
        for (const auto& toy : list) {
            if (toy) toys.push_back(toy);
        }
    }
    if (toys.empty()) throw std::runtime_error("the level built no toys");
    const Tandu::Game::PuppeBoxScreenFit* box = Tandu::Game::peers::Box();
    engine::Random& random = engine::World::Current().GetRandom();
    for (int i = static_cast<int>(toys.size()); i < count; ++i) {
        const Puppet& like = *toys[static_cast<std::size_t>(i) % toys.size()];
        const glm::vec3 at = box ? box->GetASpherePosOnY(random.Range(0.2f, 6.0f)) : glm::vec3(0, 4, 0);
        manager.CreatePuppet(like.typeP, like.configID, at, false);
    }
    for (auto* list : {&manager.unGoalS, &manager.goalS}) {
        while (static_cast<int>(manager.goalS.size() + manager.unGoalS.size()) > count && !list->empty()) {
            if (list->back()) engine::DestroyNow(engine::Handle<engine::Object>(&list->back()->GetNode()));
            list->pop_back();
        }
    }
}

/// Pushes a quarter of the pile up and sideways now and then, so that it never goes to sleep.
void Stir(PupeManager& manager, int frame) {
    constexpr int kEvery = 15;
    if (frame % kEvery != 0) return;
    engine::Random& random = engine::World::Current().GetRandom();
    int index = 0;
    for (const auto& list : {manager.goalS, manager.unGoalS}) {
        for (const auto& toy : list) {
            ++index;
            if (!toy || toy->handling || (index + frame / kEvery) % 4 != 0) continue;
            toy->AddForceRelative({random.Range(-1.5f, 1.5f), random.Range(2.0f, 4.0f), random.Range(-1.5f, 1.5f)});
        }
    }
}

/// Processor time of the whole process so far, every thread counted: the software drawing's own threads as well.
double ProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long PeakMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

/// Resident memory now, from the kernel's page count.
double ResidentMib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

constexpr double kMib = 1024.0 * 1024.0;

/// What the game holds between levels, counted: what a finished level left behind shows here as growth, where
/// resident memory alone would hide it among caches and the allocator's slack.
struct Census {
    std::size_t objects = 0;
    std::size_t routines = 0;
    std::size_t tweens = 0;
    std::size_t timers = 0;
    std::size_t bodies = 0;
    /// Listeners of named broadcasts and subscribers of the message bus.
    std::size_t handlers = 0;
    std::size_t sprites = 0;
    std::size_t glyphPages = 0;
    engine::RenderCounts render;
    /// The heap in use, and what it holds free without giving it back.
    double heapMib = 0;
    double heapFreeMib = 0;

    static Census Take(engine::Host& host) {
        Census census;
        census.objects = engine::detail::ObjectTable::LiveCount();
        census.routines = engine::World::Current().Routines().Count();
        census.tweens = engine::AnimationSystem::Current().TweenCount();
        auto& timers = Qv::RDCenter::TimerMgr::Instance();
        census.timers = timers.ActiveCount() + timers.PendingCount();
        if (const engine::PhysicsSystem* physics = engine::PhysicsSystem::Current())
            census.bodies = physics->BodyCount();
        census.handlers = engine::Broadcast::ListenerCount() + Qv::RDCenter::SimpleEventManager::Inst().HandlerCount();
        census.sprites = host.GetUi().Sprites().Count();
        census.glyphPages = engine::TextService::Setter().Atlas().Pages().size();
        census.render = host.GetRenderer().Counts();
        const struct mallinfo2 heap = mallinfo2();
        census.heapMib = static_cast<double>(heap.uordblks + heap.hblkhd) / kMib;
        census.heapFreeMib = static_cast<double>(heap.fordblks) / kMib;
        return census;
    }

    /// The counts that must come back to the same figures each time the same level is played again.
    auto Kept() const {
        return std::make_tuple(objects, routines, tweens, timers, bodies, handlers, sprites, render.textures,
                               render.uploadedTextures, render.meshes, render.renderTextures);
    }

    std::string Json() const {
        char line[512];
        std::snprintf(line, sizeof line,
                      "\"objects\":%zu,\"routines\":%zu,\"tweens\":%zu,\"timers\":%zu,\"bodies\":%zu,\"handlers\":%zu,"
                      "\"sprites\":%zu,\"glyph_pages\":%zu,\"textures\":%zu,\"textures_up\":%zu,"
                      "\"texture_mib\":%.1f,\"picture_mib\":%.1f,\"meshes\":%zu,\"render_textures\":%zu,"
                      "\"heap_mib\":%.1f,\"heap_free_mib\":%.1f",
                      objects, routines, tweens, timers, bodies, handlers, sprites, glyphPages, render.textures,
                      render.uploadedTextures, static_cast<double>(render.textureBytes) / kMib,
                      static_cast<double>(render.pictureBytes) / kMib, render.meshes, render.renderTextures, heapMib,
                      heapFreeMib);
        return line;
    }
};

/// Taps toys the way a finger would: at a toy's place on screen, down and up a few frames apart.
void TapSomeToy(engine::Host& host, PupeManager& manager, int frame) {
    const Tandu::Game::PlayerControl* control = Tandu::Game::PlayerControl::instance.Get();
    if (!control || !control->cam) return;
    std::vector<engine::Handle<Puppet>> toys;
    for (const auto& list : {manager.goalS, manager.unGoalS}) {
        for (const auto& toy : list) {
            if (toy) toys.push_back(toy);
        }
    }
    if (toys.empty()) return;
    const Puppet& toy = *toys[static_cast<std::size_t>(frame) % toys.size()];
    const glm::vec3 at = control->cam->WorldToScreen(toy.GetNode().Position());
    if (at.z < 0 || at.z > 1) return;
    engine::Input::Get().QueuePointer(engine::Input::PointerEvent::Down, glm::vec2(at));
    host.Step(true);
    engine::Input::Get().QueuePointer(engine::Input::PointerEvent::Up, glm::vec2(at));
}

/// A goose level to play: its grade and its number in the table.
struct GooseLevel {
    Tandu::Game::GooseLevelModel grade;
    int level;
};

/// The goose levels of the table in its order, those of the normal grade and those of the difficult one; the guide's
/// own level, which no grade plays, is left out.
std::vector<GooseLevel> GooseLevels() {
    std::vector<GooseLevel> levels;
    const auto& rows = ConfigManager::Instance().castleDaEThemeLoder.GetAllItems();
    if (!rows) return levels;
    for (const auto& row : *rows) {
        if (!row || row->Time < 0) continue;
        levels.push_back(
            {row->ChallengeType == 1 ? Tandu::Game::GooseLevelModel::Normal : Tandu::Game::GooseLevelModel::Difficulty,
             row->LevelID});
    }
    return levels;
}

/// Loads `count` main-line or goose levels one after another through the game's own level load, plays each for a
/// few seconds by taps, and prints a line of JSON a level with the resident memory and the census once it is played.
/// From the third round on, each level must be built over the same counts as in the round before: the first round
/// meets first-time guides and tips, and a count that grows from one round to the next is what an earlier level
/// left behind. False when one does.
bool PlayLevels(engine::Host& host, int count, int rounds, double seconds, bool goose, int drawEvery) {
    auto& game = Tandu::Game::Game::Instance();
    auto* levels = game.GetModule<Tandu::Game::LevelModule>();
    auto* scenes = game.GetModule<Tandu::Game::SceneModule>();
    auto* geese = game.GetModule<Tandu::Game::GooseLevelModule>();
    if (!levels || !scenes || !geese) throw std::runtime_error("the game has no level, goose or scene module");
    const std::vector<GooseLevel> gooseLevels = goose ? GooseLevels() : std::vector<GooseLevel>{};
    if (goose && gooseLevels.empty()) throw std::runtime_error("the tables hold no goose level");
    const double before = ResidentMib();
    std::vector<Census> lastRound(static_cast<std::size_t>(count));
    bool kept = true;
    for (int played = 0; played < count * rounds; ++played) {
        const int slot = played % count;
        int level = slot + 1;
        // The level before goes with its scene, so a live pile that is not the old one is the new level's.
        const engine::Handle<PupeManager> old = PupeManager::instance;
        if (goose) {
            const GooseLevel& next = gooseLevels[static_cast<std::size_t>(slot) % gooseLevels.size()];
            level = next.level;
            auto& grade = next.grade == Tandu::Game::GooseLevelModel::Normal
                              ? geese->gooseLevelData.NormalModelData
                              : geese->gooseLevelData.DifficultyModelData;
            grade.CurLevel = level;
            scenes->SetGooseLevelModel(next.grade);
            scenes->Jump2Castle_daE();
        } else {
            levels->levelData.CurLevel = level;
            scenes->Jump2Castle();
        }
        const auto built = [&old] {
            const PupeManager* manager = PupeManager::instance.Get();
            return !old && manager && manager->loadDone && Tandu::Game::RockStack::instance;
        };
        Longest worst;
        if (!RunUntil(host, built, 30, &worst, drawEvery))
            throw std::runtime_error("level " + std::to_string(level) + " did not build its pile");
        // Counted as the level stands built, before taps set toys and their routines moving.
        const Census fresh = Census::Take(host);
        Census& last = lastRound[static_cast<std::size_t>(slot)];
        const bool same = played < 2 * count || fresh.Kept() == last.Kept();
        if (!same) {
            std::fprintf(stderr,
                         "tandu-bench: level %d was built over other counts than the round before: %s against %s\n",
                         level, fresh.Json().c_str(), last.Json().c_str());
        }
        kept = kept && same;
        last = fresh;
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 30 == 0 && PupeManager::instance) TapSomeToy(host, *PupeManager::instance, frame / 30);
            host.Step(frame % drawEvery == 0);
        }
        const Census census = Census::Take(host);
        std::printf(
            "{\"played\":%d,\"level\":%d,\"resident_mib\":%.1f,\"load_worst_ms\":%.2f,\"load_worst_cpu_ms\":%.1f,%s}\n",
            played + 1, level, ResidentMib(), worst.ms, worst.processorMs, census.Json().c_str());
        std::fflush(stdout);
    }
    std::printf(
        "{\"levels\":%d,\"resident_before_mib\":%.1f,\"resident_after_mib\":%.1f,\"peak_mib\":%ld,"
        "\"counts_kept\":%s}\n",
        count * rounds, before, ResidentMib(), PeakMib(), kept ? "true" : "false");
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Times frames of the level scene with a pile of toys at 720x1280 and prints one line of JSON.");
    int models = 150;
    int frames = 300;
    std::string content = app::DefaultContentFolder(argv[0]).string();
    std::string shot;
    int levels = 0;
    int rounds = 1;
    double levelSeconds = 4;
    bool goose = false;
    int drawEvery = 1;
    cli.add_option("--models", models, "Toys in the pile")->check(CLI::Range(1, 2000));
    cli.add_option("--frames", frames, "Frames timed")->check(CLI::Range(1, 100000));
    cli.add_option("--content", content, "Folder of baked content");
    cli.add_option("--shot", shot, "Also writes the last frame timed as a PNG, to see what was drawn");
    cli.add_option("--levels", levels,
                   "Instead of timing frames, loads and plays this many levels in a row and prints memory a level")
        ->check(CLI::Range(0, 500));
    cli.add_option(
           "--rounds", rounds,
           "With --levels, plays the levels this many times over, one round after another; from the third, "
           "fails when a level is built over other counts of objects, textures and meshes than the round before")
        ->check(CLI::Range(1, 100));
    cli.add_option("--level-seconds", levelSeconds, "Seconds of play a level with --levels")
        ->check(CLI::Range(0.5, 120.0));
    cli.add_option("--draw-every", drawEvery,
                   "With --levels, draws one frame in this many, as a display that falls behind would; what is shown "
                   "is uploaded all the same, and the run takes less time")
        ->check(CLI::Range(1, 60));
    cli.add_flag("--goose", goose,
                 "With --levels, plays the goose levels of the table, normal and then difficult, instead of main-line "
                 "ones");
    CLI11_PARSE(cli, argc, argv);

    std::error_code ignored;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tandu-bench-" + std::to_string(getpid()));
    try {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(data);
        app::LaunchOptions options{.data = data, .content = content, .scene = "CastleIn"};
        app::CheckFolders(options);
        Qv::RDCenter::LogUtil::runtimeInitBeforeFirstScene(options.data);
        engine::SetContentFolder(options.content);
        Kvt::LocalStore store(options.data);
        engine::Host host({.headless = true, .size = {720, 1280}});
        const std::unique_ptr<standin::StandInServer> server =
            app::ConnectServers({}, options.data, options.content, std::nullopt);
        options.server = server.get();
        const std::unique_ptr<app::StartedGame> game = app::StartGame(host, options, "");

        const auto built = [] {
            const PupeManager* manager = PupeManager::instance.Get();
            return manager && manager->loadDone && Tandu::Game::RockStack::instance;
        };
        // The longest frame while the scene loads and builds its pile: a load should never stall the picture.
        Longest loadWorst;
        if (!RunUntil(host, built, 30, &loadWorst)) throw std::runtime_error("the level scene did not build its pile");
        if (levels > 0) {
            const bool kept = PlayLevels(host, levels, rounds, levelSeconds, goose, drawEvery);
            host.Close();
            std::filesystem::remove_all(data, ignored);
            return kept ? 0 : 1;
        }
        PupeManager& manager = *PupeManager::instance;
        SizePile(manager, models);
        host.GetRenderSystem().SetQuality(engine::QualityLevel::Low);
        // The pile falls in before timing starts; one toy is held, swollen and outlined, as under a finger.
        RunUntil(
            host, [] { return false; }, 2.0);
        if (!manager.goalS.empty() && manager.goalS.front()) manager.goalS.front()->HandleUp(true, false, true);
        for (int frame = 0; frame < 30; ++frame) {
            Stir(manager, frame);
            host.Step(true);
        }

        std::vector<double> logic;
        std::vector<double> draw;
        double drawProcessor = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Stir(manager, frame);
            const double start = NowMs();
            host.Step(false);
            const double between = NowMs();
            const double processor = ProcessorMs();
            host.GetRenderSystem().DrawNow();
            glFinish();
            drawProcessor += ProcessorMs() - processor;
            logic.push_back(between - start);
            draw.push_back(NowMs() - between);
        }
        if (!shot.empty()) host.Screenshot(shot);
        const int toys = static_cast<int>(manager.goalS.size() + manager.unGoalS.size());
        std::printf(
            "{\"models\":%d,\"logic_ms\":%.2f,\"draw_ms\":%.2f,\"logic_p99_ms\":%.2f,\"peak_mib\":%ld,"
            "\"load_worst_ms\":%.2f,\"draw_cpu_ms\":%.1f}\n",
            toys, Quantile(logic, 0.5), Quantile(draw, 0.5), Quantile(logic, 0.99), PeakMib(), loadWorst.ms,
            drawProcessor / frames);
        std::fflush(stdout);
        host.Close();
    } catch (const std::exception& error) {
        std::cerr << "tandu-bench: " << error.what() << '\n';
        std::filesystem::remove_all(data, ignored);
        return 1;
    }
    std::filesystem::remove_all(data, ignored);
    return 0;
}
