#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "shell/GameModuleBase.h"

namespace Tandu::Game {

class CastleModule;

/// The scenes the game names.
struct ConstVariant {
    static constexpr std::string_view InitSceneN = "EntryPoint";
    static constexpr std::string_view castleDaEmainScene = "DaEmainScene";
    static constexpr std::string_view castleDaEInSceneN = "CastleIn_daE";
    static constexpr std::string_view castleInSceneN = "CastleIn";
    static constexpr std::string_view lookDevScene = "LookDevScene";
    static constexpr std::string_view entrySceneN = "EntryScene";
    static constexpr std::string_view loadiSceneN = "Loading";
    static constexpr std::string_view castleInMoneySceneN = "CastleInMoney";
    static constexpr std::string_view castleInMonsterSceneN = "CastleInMonster";
    static constexpr std::string_view StorySceneN = "TheStory";
    static constexpr std::string_view loginSceneN = "Login";
};

enum class GooseLevelModel { Normal = 1, Difficulty = 2 };
enum class MainSceneType { Level = 1, GooseLevel = 2 };

/// Switches the game between its scenes, with the loading panel over the switch and the waiting panel over server
/// calls, and carries the settings of the next level from the screen that chooses them to the level scene.
class SceneModule : public GameModuleBase {
public:
    static constexpr std::string_view kLoadingPanel = "loadingPanel";
    static constexpr std::string_view kWarningPanel = "WarningPanel";
    static constexpr std::string_view kWaitingPanel = "waittingPanel";

    void Inited() override;

    /// Loads the scene in single mode; once loaded runs the action and notes the scene. A failed load does nothing.
    void LoadSceneAsync(const std::string& sceneName, std::function<void()> action = {});
    /// The main menu; rejects with the failure, having closed the loading panel.
    engine::Promise<> Jump2EntryScene();
    void Jump2Castle();
    void Jump2Castle_daE();

    /// Resolve when the panel's view has opened.
    engine::Promise<> ShowLoading();
    void HideLoading();
    engine::Promise<> showWaitting();
    void hideWaitting();

    void SetLevelStartUseItemTypeList(std::vector<int> list) { levelStartUseItemTypeList = std::move(list); }
    const std::vector<int>& GetLevelStartUseItemTypeList() const { return levelStartUseItemTypeList; }
    void ClearLevelStartUseItemTypeList() { levelStartUseItemTypeList.clear(); }
    void SetGooseLevelModel(GooseLevelModel model) { curGooseLevelModel = model; }
    GooseLevelModel GetGooseLevelModel() const { return curGooseLevelModel; }
    void SetMainScene(MainSceneType type) { curLevelType = type; }
    MainSceneType GetMainScene() const { return curLevelType; }

    std::string nextSceneN;
    int failureInCastleCount = 0;
    int curLoadiUIIndex = 0;
    std::string curSceneName;
    GooseLevelModel curGooseLevelModel = GooseLevelModel::Normal;
    MainSceneType curLevelType = MainSceneType::GooseLevel;
    /// Item ids of the start items chosen for the next main-line level.
    std::vector<int> levelStartUseItemTypeList;
    CastleModule* mCastleModule = nullptr;

private:
    static engine::Promise<> OpenAndWaitShown(std::string_view key);
    /// A failed switch must not leave the player under the loading panel.
    engine::Promise<> LoadLevelScene(std::string_view sceneName);
    /// The confirm dialog with the general error, whose confirm runs `retry`.
    void OfferRetry(std::function<void()> retry);
};

}  // namespace Tandu::Game
