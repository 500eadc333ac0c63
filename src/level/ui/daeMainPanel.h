#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/rows/CardRows.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Handle.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/base/StageSingleton.h"
#include "framework/timer/TimerTask.h"
#include "shell/modules/Subscriptions.h"
#include "shell/modules/SystemUnlockModule.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// The screen points that the goose menu's scene hands to its panel.
struct screenPosAll {
    std::vector<glm::vec2> ScreenPosList;
    glm::vec2 MainCpos{0};
};

/// The goose menu's scene: measures its anchor points on the screen, spawns the toys and opens the panels.
class daeMainUIScene : public engine::Behaviour {
public:
    engine::Handle<engine::SceneCamera> MainCamera;
    std::vector<engine::Handle<engine::Node>> PosList;
    engine::Handle<engine::Node> MainCpos;
    std::vector<Conf::Collection_card> allCard;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, MainCamera, PosList, MainCpos)

    void Start() override;
};

/// Spawns the goose menu's toys on their anchors, popping in one after the other.
class mainChickenModelMgr : public Qv::RDCenter::StageSingleton<mainChickenModelMgr> {
public:
    /// Toy templates; a template's name is its model's template name.
    std::vector<engine::Handle<engine::Node>> allChickenModels;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, allChickenModels)

    void generateAllChickens(std::vector<engine::Handle<engine::Node>> anchors);
    void nameModelOnPos(engine::Handle<engine::Node> anchor, const std::string& name);

private:
    engine::Routine RandomModelOnPos(std::vector<engine::Handle<engine::Node>> anchors, float delay);
    engine::Routine NamedModelOnPos(engine::Handle<engine::Node> anchor, std::string name);
};

/// One avatar head over a toy.
class headItem : public engine::Behaviour {
public:
    engine::Handle<engine::Image> headImg, headNgImg;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, headImg, headNgImg)
    void setImage(const std::string& sprite);
};

/// Replays a toy's wing clip every 12 to 16 seconds while the menu shows.
class animConChicken : public engine::Behaviour {
public:
    engine::Handle<engine::ClipPlayer> animator;
    static inline const std::string struggle = "翅膀";
    int delay = 5;
    /// The clip the wing state plays.
    std::string wingClip = "goose/wing";
    ENGINE_DERIVED_FIELDS(engine::Behaviour, animator, wingClip)

    void Start() override;
    void OnDestroy() override;
    void waitAndPlay();
    void playState(const std::string& name);

private:
    std::shared_ptr<Qv::RDCenter::TimerTask> timer_;
};

/// The goose menu's panel: avatar heads over the toys, today's challenge counters and the mode's buttons.
class daeMainPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> btnStart, btnLevel, btnChicken, btnDiffLevel, DailyGiftPackBtn;
    engine::Handle<engine::Node> headImage;
    engine::Handle<engine::UiRect> allImagesParent;
    engine::Handle<engine::Node> mainCselectObj;
    /// The avatar sprites are this followed by "item_" and the avatar id.
    std::string uiAtlas;
    engine::Handle<engine::Text> StartCountTmp, ClearCountTmp, nomalLevelTmp, NormalChallengeCountTmp,
        DifficultyChallengeCountTmp;
    std::string maskChallengeBtn;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, btnStart, btnLevel, btnChicken, btnDiffLevel, DailyGiftPackBtn, headImage,
                          allImagesParent, mainCselectObj, uiAtlas, StartCountTmp, ClearCountTmp, nomalLevelTmp,
                          NormalChallengeCountTmp, DifficultyChallengeCountTmp, maskChallengeBtn)

    std::vector<engine::Handle<engine::Node>> allHeadImages;
    std::vector<int> headIdList;
    bool loadDone = false;
    std::optional<screenPosAll> posAll;
    std::map<SystemFunction, MainShowSystemUnlockInfo> systemUnlockInfoDic;

    void OnViewOpen() override;
    void OnViewClose() override;
    void TweenDither(int kind);

    /// "left/limit" as the counters show it; left may be below zero.
    static std::string CounterText(int limit, int todayWins);

private:
    engine::Routine showHeadOneByOne(float delay);
    void PlaceCentreMarker();
    void StartChallenge(int grade, const std::string& buttonName);
    std::optional<glm::vec2> ToLocal(glm::vec2 screen) const;
    /// The day's challenges left, in each grade; written again once a new day's record has come.
    void ShowDailyCounts();

    Subscriptions subscriptions_;
};

/// A stand of the goose menu's stage with its two stand objects; it carries data only.
class chickenModelItem : public engine::Behaviour {
public:
    engine::Handle<engine::Node> guadian01, guadian02;
    glm::vec3 Position{0};
    ENGINE_DERIVED_FIELDS(engine::Behaviour, guadian01, guadian02)

    /// Keeps the stand's world position.
    void init(const engine::SceneCamera& camera);
    /// Does nothing.
    void uploadModelOnGuadian(int /*modelId1*/, int /*modelId2*/) {}
};

/// The goose menu stage's model template and how many of it the stage holds; it carries data only.
class instantiateChicken : public engine::Behaviour {
public:
    engine::Handle<engine::Node> oriModel;
    int insNum = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, oriModel, insNum)
};

}  // namespace Tandu::Game
