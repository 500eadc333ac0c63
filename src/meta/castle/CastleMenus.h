#pragma once

#include <functional>
#include <optional>

#include "content/rows/LevelRows.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/pool/PoolGameObj.h"
#include "meta/castle/CastleStart.h"
#include "meta/castle/CastleViewTipControl.h"
#include "meta/castle/CastleViews.h"
#include "shell/scene/UIEnterEffectManager.h"
#include "ui/widgets/TweenPos.h"
#include "ui/widgets/TweenPosLoops.h"
#include "ui/widgets/TweenScale.h"
#include "ui/widgets/UISlider.h"

class CastleShopMenuControl;
class CastleViewMenuControl;

namespace CastleBuilding {

class CastleBuildMenuControl;

/// The castle screen's manager: holds its pages and dialog controller, which every castle behaviour reaches through
/// `instance`, and knows the level row the screen starts. The first one binds itself.
class UIManager : public engine::Behaviour {
public:
    engine::Handle<CastleBuildMenuControl> _CastleBuildMenuControl;
    engine::Handle<CastleViewTipControl> _CastleViewTipControl;
    engine::Handle<CastleShopMenuControl> _CastleShopMenuControl;
    engine::Handle<CastleViewMenuControl> _CastleViewMenuControl;
    /// The screen's pool of reusable objects; the castle word tips take theirs from it.
    /// The screen-edge slide-in; the level start waits for it to end.
    engine::Handle<UIEnterEffectManager> _UIEnterEffectManager;
    engine::Handle<Qv::RDCenter::PoolGameObj> _PoolGameObj;
    /// The effect where flying coins arrive, the coins' arrival and departure points, the coin and its parent.
    engine::Handle<engine::Node> coinArriveEffect;
    engine::Handle<engine::Node> coinInP;
    engine::Handle<engine::Node> coinOutP;
    engine::Handle<engine::Node> coinObjPrefab;
    engine::Handle<engine::Node> gameBox;
    /// Coins flying in and the star-bit state: the level start and the rank tips wait while coins fly or the
    /// state is 0. Nothing changes them here.
    bool moneyInning = false;
    int starBitInningState = -1;
    /// The screen has loaded; its edge effect slides in once this is set.
    bool loadiDone = false;
    /// Runs after the level-start dialog was shown.
    std::function<void()> OnShowCastleStartTip;
    /// Speed of the screen's effects: 1 when enabled, 3 after a press of the start button.
    float speedUIaction = 1;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, _CastleBuildMenuControl, _CastleViewTipControl, _CastleShopMenuControl,
                          _CastleViewMenuControl, _UIEnterEffectManager, _PoolGameObj, coinArriveEffect, coinInP,
                          coinOutP, coinObjPrefab, gameBox)

    static constexpr const char* kSceneName = "EntryScene";

    static UIManager* instance();

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void ShowCastleBuild();
    void ShowCastleBuildSwitch(int dir);
    void ShowShopS(int dir);
    void ShowCastleView(int dir);
    /// Opens the level-start dialog of the current level: the difficult one for a hard level.
    void ShowCastleStartTip();
    /// The row of the current castle index, cached while the index stays.
    const Tandu::Game::Conf::Castle* GetInitCurCastleConfig();
    void BuildACastle();
    /// A point at the money icon's world position, made on first use, where flying coins land.
    engine::Handle<engine::Node> GetCoinInWorldP();
    /// Seven coins burst from the departure point; each then flies to the money icon.
    engine::Routine ShowCoinInMoneyCor();
    engine::Routine ShowCoinInMoneyCor(engine::Handle<engine::Node> coinObj, int indexZ, int money, float delay,
                                       std::function<void()> onDone);
    engine::Routine ActionCor(std::function<void()> action);

private:
    /// Lets the guide's overlay reach the screen's dialogs and collector, and the slide-in wait for the load.
    void FillHooks();
    std::optional<Tandu::Game::Conf::Castle> castleConfig;
    engine::Handle<engine::Node> coinInWorldP;
};

/// The build page: the level start button, the top and bottom icon rows and the buttons to the other pages.
class CastleBuildMenuControl : public engine::Behaviour {
public:
    /// The bottom and top icon rows: key set 0 hides them, key set 1 shows them.
    engine::Handle<TweenPos> bottomIconRootTweenP, topIconRootTweenP;
    /// The two rows' key sets, fetched from the rows' objects on first use.
    engine::Handle<TweenPosInfo> bottomIconRootTweenPInfo, topIconRootTweenPInfo;
    engine::Handle<TweenPos> _TweenPosThis;
    glm::vec3 posLeft{-750, 0, 0};
    glm::vec3 posShow{0, 0, 0};
    glm::vec3 posRight{750, 0, 0};
    engine::Handle<TweenScale1> moneyIconRootTweenScale;
    engine::Handle<CastleStartBtn> _CastleStartBtn;
    engine::Handle<TweenScale1> castleStartBtnTweenScale;
    engine::Handle<engine::Node> _CollectorStarBit;
    engine::Handle<engine::Node> surveyObj;
    engine::Handle<engine::Node> shopBtn, viewBtn, settingBtn, rankBtn;
    /// The castle itself: a tap tells what building on needs.
    engine::Handle<engine::Node> castleBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, bottomIconRootTweenP, topIconRootTweenP, _TweenPosThis, posLeft, posShow,
                          posRight, moneyIconRootTweenScale, _CastleStartBtn, castleStartBtnTweenScale,
                          _CollectorStarBit, surveyObj, shopBtn, viewBtn, settingBtn, rankBtn, castleBtn)

    void Start() override;
    void OnEnable() override;
    void TweenToShow() { TweenRows(kShowKeys); }
    void TweenToHide() { TweenRows(kHideKeys); }
    /// Bounces the start button twice, from its own scale.
    void TweenCastleStartBtn();
    void OnMenuSwithTween(int dir);
    void OnClickShopBottomBtn();
    void OnClickCastleViewBottomBtn();
    void ShowSetting();
    void ShowRank();
    void OnClickBuildCastleView();
    /// Enters the level: opens the level-start dialog.
    void CastleInClick();

private:
    static constexpr int kHideKeys = 0;
    static constexpr int kShowKeys = 1;
    void TweenRows(int keys);
};

}  // namespace CastleBuilding

/// Slides a page of the castle screen's row between its parked and shown positions.
class CastleMenuPage : public engine::Behaviour {
public:
    engine::Handle<TweenPos> _TweenPos;
    glm::vec3 posLeft{-750, 0, 0};
    glm::vec3 posShow{0, 0, 0};
    glm::vec3 posRight{750, 0, 0};
    engine::Handle<engine::Node> buildBtn, otherBtn, settingBtn;

    void OnMenuSwithTween(int dir);
    void ShowSetting();

protected:
    /// Slides this page out to `to` and deactivates it once there.
    void LeaveTo(const glm::vec3& to);
    engine::Routine WaitTweenPosDoneHide();
};

/// The shop page, on the left of the row.
class CastleShopMenuControl : public CastleMenuPage {
public:
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _TweenPos, posLeft, posShow, posRight, buildBtn, otherBtn, settingBtn)
    void Start() override;
    void OnClickCastleView();
    void OnClickCastleBuild();
};

/// The view page, in the middle of the row: the castle scenes reached, each with its progress.
class CastleViewMenuControl : public CastleMenuPage {
public:
    engine::Handle<engine::Node> caslteSceneContent;
    engine::Handle<engine::Node> castleSceneStart, castleSceneMid, castleSceneUnlock;
    int caslteScenePageHigh = 1280;
    /// One record a castle scene, from the first.
    std::vector<CaslteSceneInfoUI> spritesCastleScene;
    /// The view of a castle scene, opened by a finished page's view button.
    engine::Handle<engine::Node> castleSceneViewObj;
    bool inited = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, _TweenPos, posLeft, posShow, posRight, buildBtn, otherBtn, settingBtn,
                          caslteSceneContent, castleSceneStart, castleSceneMid, castleSceneUnlock, caslteScenePageHigh,
                          spritesCastleScene, castleSceneViewObj)
    void Start() override;
    void OnEnable() override;
    /// Lists the castle scenes reached: the finished ones, the current one and the next, locked.
    void BuildList(int scenesReached);
    void ViewCastleScene();
    void OnClickCastleBuild();
    void OnClickShop();
};

/// One of the locked shop buttons: a toast names the level that unlocks it.
class BtnShop : public engine::Behaviour {
public:
    int unlockLevel = 50;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, unlockLevel)
    void Start() override;
    /// The four locked items of the shop page, at levels 50, 80, 90 and 100.
    void OnClick1() { Tip(50); }
    void OnClick2() { Tip(80); }
    void OnClick3() { Tip(90); }
    void OnClick4() { Tip(100); }
    /// Sends the toast that names the level.
    static void Tip(int level);
    /// The toast's text in the castle screen's language (index 0 to 6).
    static std::string UnlockText(int languageIndex, int level);
};

/// Managers of the castle screen family that lead into the main-line level; the first of each kind binds itself.
class CastleViewUIManager : public engine::Behaviour {
public:
    engine::Handle<CastleViewTipControl> _CastleViewTipControl;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _CastleViewTipControl)
    static CastleViewUIManager* instance();
    void OnCreate() override;
    void OnCastleLevelClick();
};

class EntryUIManager : public engine::Behaviour {
public:
    std::string castleSceneN;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, castleSceneN)
    static EntryUIManager* instance();
    void OnCreate() override;
    void OnLevelClick();
};

/// A bottom tool button of the castle screen with a coloured and a grey look; its press does nothing.
class EntryBottomToolBtn : public engine::Behaviour {
public:
    std::string colSprite, graySprite;
    engine::Handle<engine::Image> image;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, colSprite, graySprite, image)
};
