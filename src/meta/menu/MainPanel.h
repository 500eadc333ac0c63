#pragma once

#include <map>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/menu/MallPanel.h"
#include "shell/modules/Subscriptions.h"
#include "shell/modules/SystemUnlockModule.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

/// The centre of the main menu: the start button of the next main-line level, the goose-mode button, the star
/// progress bar and the entries to the timed events and offers. After a won level it starts the reward show.
class MainPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> StartBtn;
    engine::Handle<UIButton> ChallengeBtn;
    engine::Handle<engine::Text> LevelTmp;
    /// The goose button's lettering, where goose items land in the reward show.
    engine::Handle<engine::Text> ChallengeTmp;
    engine::Handle<engine::Node> lockObj;
    engine::Handle<engine::Node> StarIcon;
    engine::Handle<engine::Node> StarEffect;
    engine::Handle<UISlider> uiMaskSlider;
    engine::Handle<engine::Text> ProgressBarTmp;
    engine::Handle<engine::Image> StarProgressItemIcon;
    engine::Handle<engine::Image> StarProgressBoxIcon;
    engine::Handle<engine::Image> StarProgressCardPackIcon;
    engine::Handle<engine::Text> StarProgressRewardCount;
    engine::Handle<engine::Node> StarProgressRewardCountBg;
    /// The mascot: a tap on it makes it react.
    engine::Handle<UIButton> MascotBtn;

    // The event and offer entries; what they show and do is the entries' own logic.
    engine::Handle<UIButton> FlowerRankBtn;
    engine::Handle<UIButton> HundredfoldCollectionBtn;
    engine::Handle<UIButton> PlayerCompetitionBtn;
    engine::Handle<UIButton> HundredTreasureBtn;
    engine::Handle<UIButton> StarProgressBtn;
    engine::Handle<UIButton> EndlessOperationPackageBtn;
    engine::Handle<UIButton> LimitTimeOperationPackageBtn;
    engine::Handle<UIButton> DailyGiftPackBtn;
    engine::Handle<UIButton> conditionPowerBtn;
    engine::Handle<UIButton> conditionLevelItemBtn;
    engine::Handle<UIButton> conditionGooseLevelItemBtn;

    /// Whether the start button's picture greys while the main line is locked.
    bool grayUiMat = true;
    /// The start label's outline and fill, while the level can be played and while it is locked.
    engine::Colour challengeTmpMat{0.1f, 0.3f, 0.03f, 1};
    engine::Colour challengeTmpGrayMat{0.28f, 0.28f, 0.28f, 1};
    TextColourGradient startTmpGrad{{1, 1, 1, 1}, {0.96f, 0.96f, 0.96f, 1}};
    TextColourGradient startGrayTmpGrad{{0.9f, 0.9f, 0.9f, 1}, {0.68f, 0.68f, 0.68f, 1}};
    /// The sprite folder of the star bar's reward pictures.
    std::string SpriteAtlas = ShowRewardItem::kItemAtlas;
    /// The guide's spotlight shapes on the start and goose buttons; when empty, the button's own picture.
    std::string startBtnMask;
    std::string challengeBtnMask;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, StartBtn, ChallengeBtn, LevelTmp, ChallengeTmp, lockObj, StarIcon,
                          StarEffect, uiMaskSlider, ProgressBarTmp, StarProgressItemIcon, StarProgressBoxIcon,
                          StarProgressCardPackIcon, StarProgressRewardCount, StarProgressRewardCountBg, MascotBtn,
                          FlowerRankBtn, HundredfoldCollectionBtn, PlayerCompetitionBtn, HundredTreasureBtn,
                          StarProgressBtn, EndlessOperationPackageBtn, LimitTimeOperationPackageBtn, DailyGiftPackBtn,
                          conditionPowerBtn, conditionLevelItemBtn, conditionGooseLevelItemBtn, grayUiMat,
                          challengeTmpMat, challengeTmpGrayMat, startTmpGrad, startGrayTmpGrad, SpriteAtlas,
                          startBtnMask, challengeBtnMask)

    void OnViewOpen() override;
    void OnViewClose() override;

    /// Closes the main menu's bars and this panel, as a full-screen event panel does once it shows; its close
    /// brings them back.
    static void closeWindow();
    /// Takes the unlocks afresh, then refreshes the whole panel.
    void startPanelRefresh();
    void panelRefresh(bool waitOneFrame);
    void refreshCallBack();
    void refreshText();
    void starProgressRefresh();
    /// Shows the reward of a star progress milestone and answers how many stars it needs.
    float SetStarProgressData(int starProgressLevel);
    /// One step of the star animation of the reward show: the bar counts up to the step's end, and shows the next
    /// milestone when this one was reached.
    engine::Routine PlayStarProgress();
    /// Points the guide at the start button: the reward show's last step after the star road's guide.
    void GuideStartBtn();
    /// Points the guide at the goose button.
    void GuideChallengeBtn();
    /// Where flying stars land.
    glm::vec3 GetStarPosition() const;
    /// Punch-scales one element: 1 the star icon, 2 the start button, 3 the goose button, 4 to 6 three entries.
    void TweenDither(int type);
    /// 1 bounces the start button, 2 the goose button; the mascot points at them.
    void btnVirbration(int leftOrRight);

    engine::Handle<engine::Node> model1;
    engine::Handle<engine::Node> model2;
    std::map<Tandu::Game::SystemFunction, Tandu::Game::MainShowSystemUnlockInfo> systemUnlockInfoDic;
    bool isInit = true;

private:
    void OnStartClick();
    void OnChallengeClick();
    void ShowStartLook();
    bool IsUnlocked(Tandu::Game::SystemFunction function) const;
    std::string UnlockTip(Tandu::Game::SystemFunction function) const;
    void StartRewardShowAfterWin();
    std::vector<UIButton*> Buttons() const;

    Tandu::Game::Subscriptions subscriptions_;
};
