#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "ui/widgets/NumImgTipCom.h"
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
    engine::Handle<engine::Node> finger;
    bool showDone = false;
    double lastClick = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, btnImg, difficalImg, norImg, specialLVObj, diffiCalLVObj,
                          castleIndexIconNor, castleIndexIconDiff, castleIndexRootNor, castleIndexRootDiff, tweenScale1,
                          finger)

    void Start() override;
    void OnUpdate() override;
    /// Presents the level and starts the change animation when the level to play has changed.
    void ToEnable();
    void OnClick();

    enum class Kind { Normal, Difficult, Special };
    /// How the button shows a level: difficult rows, pending coin or boss levels, or plain.
    static Kind KindOf(int level, bool pendingSpecial);

private:
    void Present(int level, Kind kind);
    engine::Routine ShowCor();
    void UpdateFinger();
};

/// The level-start dialog (normal and difficult copies): shows the level and enters it with play.
class CastleStartTip : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> castleIndexShower;
    engine::Handle<engine::Node> castleIndexRoot;
    engine::Handle<engine::Node> specialLVImg, bearBossMark;
    engine::Handle<engine::Node> playBtn, closeBtn, infoBtn;
    bool hadClickPlay = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, castleIndexShower, castleIndexRoot, specialLVImg, bearBossMark, playBtn,
                          closeBtn, infoBtn)

    void Start() override;
    void OnEnable() override;
    void ClickPlay();
    void ClickPlayDetail();
    void CloseClick();
    /// 0 normal, 1 difficult.
    void ShowCombineInfo(int tp);

private:
    engine::Routine ShowLevel(int level);
};

/// Whether a level is a boss level still to come, or a coin level still to come, by the tables and the progress.
bool BossPending(int level);
bool CoinPending(int level);
