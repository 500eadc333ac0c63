#pragma once

#include <any>
#include <memory>
#include <optional>

#include "engine/animation/Sequence.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/ShowAnimations.h"
#include "ui/widgets/TweenScale.h"

/// The build page's level start button: shows the level last entered, brings up the level to play next with a
/// change animation when it differs, hints with a finger after 2 s without input, and opens the level start.
class CastleStartBtn : public engine::Behaviour {
public:
    engine::Handle<engine::Image> btnImg;
    std::string difficalImg;
    std::string norImg;
    engine::Handle<engine::Node> specialLVObj, diffiCalLVObj;
    engine::Handle<NumImgTipCom> castleIndexIconNor, castleIndexIconDiff;
    engine::Handle<engine::Node> castleIndexRootNor, castleIndexRootDiff;
    engine::Handle<TweenScale1> tweenScale1;
    /// The reward multiplier's timer: its icon, its time and a clock hand that ticks a quarter turn a second.
    engine::Handle<engine::Node> rewardTimeObj, rewardIcon;
    engine::Handle<engine::Text> rewardDurationTxt;
    engine::Handle<engine::Node> clockDirTransf;
    float lastClockDuration = 0;
    /// A sparkle that loops while a multiplier runs, and the burst the change animation leaves behind.
    engine::Handle<engine::Node> loopBoomPartical, bigBoomPartical;
    engine::Handle<engine::Node> finger;
    bool showDone = false;
    double lastClick = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, btnImg, difficalImg, norImg, specialLVObj, diffiCalLVObj,
                          castleIndexIconNor, castleIndexIconDiff, castleIndexRootNor, castleIndexRootDiff,
                          rewardTimeObj, rewardIcon, rewardDurationTxt, clockDirTransf, tweenScale1, loopBoomPartical,
                          bigBoomPartical, finger)

    void Start() override;
    void OnDestroy() override;
    void OnUpdate() override;
    /// Shows the multiplier's timer while one runs, and hides it otherwise.
    void FlashRewardXState();
    /// A short squash of the button, as when an item lands on it.
    void OnEffect_GetItem(const std::any& item);
    /// A remaining time as two-digit hours, minutes and seconds, the seconds rounded half to even.
    static std::string RewardTime(float seconds);
    /// Presents the level and starts the change animation when the level to play has changed.
    void ToEnable();
    void OnClick();

    enum class Kind { Normal, Difficult, Special };
    /// How the button shows a level: difficult rows, pending coin or boss levels, or plain.
    static Kind KindOf(int level, bool pendingSpecial);

private:
    void Present(int level, Kind kind);
    engine::Routine ShowCor();
    engine::Routine FlashRewardTime();
    engine::Routine FlashClockDir();
    void UpdateFinger();
    std::shared_ptr<engine::Sequence> TweenGetItem;
};

/// The level-start dialog (normal and difficult copies): shows the level and enters it with play.
class CastleStartTip : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> castleIndexShower;
    engine::Handle<engine::Node> castleIndexRoot;
    /// The rocket-at-start and time-up rows: a background to buy on and one for a tool that is free, the plus to buy,
    /// the mark of a free tool, the unlimited sign while it runs, a count and the time left.
    engine::Handle<engine::Node> rocketBKOrigin, rocketBKCheck, rocketPlus, rocketCheck, rocketUnlimit;
    engine::Handle<NumImgTipCom> numImgTipComRocket;
    engine::Handle<ComTimeHMS> rocketComTimeHMS;
    engine::Handle<engine::Node> timeUpBKOrigin, timeUpBKCheck, timeUpPlus, timeUpCheck, timeUpUnLimit;
    engine::Handle<NumImgTipCom> numImgTipComTimeUp;
    engine::Handle<ComTimeHMS> timeUpComTimeHMS;
    /// The combine progress: one of three icons by the combine count, a bar filling to it and its number.
    engine::Handle<engine::Node> combineIcon1, combineIcon2, combineIcon3;
    engine::Handle<engine::Node> processImgRoot;
    engine::Handle<engine::Image> processImg, processNumImg;
    std::vector<std::string> processNumSpriteS;
    engine::Handle<engine::Node> specialLVImg, bearBossMark;
    engine::Handle<engine::Node> rewardXObjRoot;
    engine::Handle<engine::Text> textRewardXDuration;
    /// Shown while the combine progress is still locked, up to level 12.
    engine::Handle<engine::Node> lockProcess, lockRewardIcon;
    engine::Handle<engine::Node> playBtn, closeBtn, infoBtn;
    /// The dialog's show animation, and the light that comes up once it has ended.
    engine::Handle<SpringFadeUIRoot> _SpringFadeUIRoot;
    engine::Handle<engine::Node> lightPartical;
    /// 0 normal, 1 difficult: the combine information that the info button opens.
    int kind = 0;
    bool hadClickPlay = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, castleIndexShower, castleIndexRoot, rocketBKOrigin, rocketBKCheck,
                          rocketPlus, rocketCheck, rocketUnlimit, numImgTipComRocket, rocketComTimeHMS, timeUpBKOrigin,
                          timeUpBKCheck, timeUpPlus, timeUpCheck, timeUpUnLimit, numImgTipComTimeUp, timeUpComTimeHMS,
                          combineIcon1, combineIcon2, combineIcon3, processImgRoot, processImg, processNumImg,
                          processNumSpriteS, specialLVImg, bearBossMark, rewardXObjRoot, textRewardXDuration,
                          lockProcess, lockRewardIcon, playBtn, closeBtn, infoBtn, _SpringFadeUIRoot, lightPartical,
                          kind)

    /// The combine progress shows from the level after this one.
    static constexpr int kLockedUpToLevel = 12;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ClickPlay();
    void ClickPlayDetail();
    void CloseClick();
    /// 0 normal, 1 difficult.
    void ShowCombineInfo(int tp);
    /// Opens the buy-tool tip for the time-up bonus (1) or the rocket at start (-1), while that row offers it.
    void ClickPlusTool(int tp);
    void OnToolBKClick(int tp);
    /// The free-tool check after a row's tap; it has nothing to do.
    void ClickCheck(int /*tp*/) {}
    /// The time a free rocket at start (-1) or time-up (1) has left; nothing while none runs.
    static std::optional<float> FreeToolSecondsLeft(int tp);

private:
    engine::Routine ShowLevel(int level);
    void ShowCombine(int level);
    engine::Routine FillCombine(int count);
    engine::Routine FlashRewardX();
    void ShowToolRows();
    /// Counts a free tool down on its row, and marks the row once its time is over.
    engine::Routine ShowComTimeHMSR(int tp);
    engine::Routine LightAfterShow();
};

/// Whether a level is a boss level still to come, or a coin level still to come, by the tables and the progress.
bool BossPending(int level);
bool CoinPending(int level);
