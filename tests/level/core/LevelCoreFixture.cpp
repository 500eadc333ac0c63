/*
 * Builds the world that the level tests run in, takes it down again, and supplies helpers that
 * wait for asynchronous work and make bars and toys. SetUp points the content folder at the one
 * beside the test program, and TearDown puts the previous folder back. RunUntil is how tests wait:
 * a load finishes while frames run, so its condition is polled between them.
 */
#include "LevelCoreFixture.h"

#include <unistd.h>

#include <filesystem>

#include "content/config/ConfigManager.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "level/core/RockSit.h"
#include "ui/vista/ViewAssetLoader.h"

namespace level::testing {

namespace {

std::filesystem::path ProgramFolder() {
    char path[4096] = {};
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failure gives -1 and falls back to the current folder.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::filesystem::path(std::string(path, static_cast<std::size_t>(length))).parent_path()
                      : std::filesystem::current_path();
}

}  // namespace

void LevelWorld::SetUp() {
    previousFolder_ = engine::ContentFolder();
    engine::SetContentFolder(ProgramFolder() / "content");
    world = std::make_unique<engine::World>();
    physics = std::make_unique<engine::PhysicsSystem>();
    world->AddSystem(*physics);
    animation = std::make_unique<engine::AnimationSystem>(*world);
    world->AddSystem(*animation);
    ui = std::make_unique<engine::UiSystem>(*world);
    ui->SetScreenSize({720, 1280});
    library = std::make_unique<engine::TemplateLibrary>(ProgramFolder() / "content");
    // The loader gets a plain pointer while the fixture keeps ownership, so TearDown has to clear
    // it.
    Qv::RDCenter::Vista::TemplateViewAssetLoader::SetDefaultLibrary(library.get());
    listener_ = engine::AddLogListener([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
}

void LevelWorld::TearDown() {
    // The listener captures this fixture and has to go before the fixture does.
    engine::RemoveLogListener(listener_);
    Qv::RDCenter::Vista::TemplateViewAssetLoader::SetDefaultLibrary(nullptr);
    // The systems leave before the world goes, as in the game's host: the interface takes itself off the world.
    ui.reset();
    animation.reset();
    // Physics is made without a world, so it is taken off by hand before it is destroyed.
    world->RemoveSystem(*physics);
    physics.reset();
    world.reset();
    // Later tests read their own content: a table load they start must not find the game's tables.
    engine::SetContentFolder(previousFolder_);
}

// Time is counted as 60 frames a second, so the default 20 seconds allow 1200 frames. The
// condition is tested before each frame and once after the last; if it already holds, no frame
// runs.
bool LevelWorld::RunUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        world->RunFrame(false);
    }
    return done();
}

void LevelWorld::RunSeconds(double seconds) {
    world->RunSeconds(seconds);
}

void LevelWorld::LoadTables() {
    ConfigManager& config = ConfigManager::Instance();
    // A failed ASSERT leaves this method, not its caller.
    ASSERT_TRUE(RunUntil([&] { return config.loadDone; })) << "the tables load";
    ASSERT_FALSE(config.loadError);
}

Tandu::Game::RockStack& LevelWorld::MakeBar() {
    engine::Handle<engine::Node> bar = engine::Node::Create("Bar");
    std::vector<engine::Handle<engine::Node>> slots;
    for (int i = 0; i < Tandu::Game::RockStack::kSlots; ++i) {
        slots.push_back(engine::Node::Create("RockSit" + std::to_string(i), bar));
        slots.back()->SetLocalPosition({1.5f * static_cast<float>(i), 1, 8});
        slots.back()->Add<Tandu::Game::RockSit>();
    }
    auto& stack = bar->Add<Tandu::Game::RockStack>();
    // The seats are listed in the order they were made, so the index grows with x.
    for (const auto& slot : slots) stack.rockSitS.emplace_back(slot->Find<Tandu::Game::RockSit>());
    return stack;
}

engine::Handle<Tandu::Game::Puppet> LevelWorld::MakeToy(const std::string& type, glm::vec3 position, bool goal) {
    // Counts on across the tests of one run, so no two toys made here share a uniCode.
    static int made = 0;
    engine::Handle<engine::Node> node = engine::Node::Create(type);
    node->SetPosition(position);
    auto& puppet = node->Add<Tandu::Game::Puppet>();
    puppet.typeP = type;
    // The same type gives the same id within a run, which is what matching needs; two different
    // types may still collide.
    puppet.configID = static_cast<int>(std::hash<std::string>{}(type) % 1000);
    puppet.isGoal = goal;
    puppet.bounds.extents = {0.5f, 0.5f, 0.5f};
    puppet.uniCode = std::to_string(++made);
    return engine::Handle<Tandu::Game::Puppet>(&puppet);
}

int LevelWorld::LinesWith(const std::string& part) const {
    int count = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const std::string& line : lines) count += line.find(part) != std::string::npos;
    return count;
}

}  // namespace level::testing
