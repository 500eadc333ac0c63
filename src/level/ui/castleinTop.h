#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenImgCol.h"
#include "ui/widgets/TweenScale.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

namespace Tandu::Game {

/// The level's top bar: title, clock, star and coin counters, goose progress and the pause button.
class castleinTop : public UIPanelViewBase {
public:
    engine::Handle<UIButton> pauseBtn;
    engine::Handle<engine::Text> castleName;
    engine::Handle<engine::Text> starNum;
    /// The clock's text; the win reads it as the time left.
    engine::Handle<engine::Text> leftTime;
    engine::Handle<engine::Text> processTmp;
    std::vector<engine::Handle<engine::Node>> starObj, coinShowObj, levelNameObj, TimeObj;
    /// Coins flying in at a win land here.
    engine::Handle<engine::Text> coinNum;
    /// Star bits land here.
    engine::Handle<engine::Node> starImage;
    engine::Handle<engine::Node> effObj;
    engine::Handle<UISlider> processSlider;
    float sliderDefalut = 0.05f;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, pauseBtn, castleName, starNum, leftTime, processTmp, starObj, coinShowObj,
                          levelNameObj, TimeObj, coinNum, starImage, effObj, processSlider, sliderDefalut)

    void showStarNum(int num);
    void showCoinNum(int num);
    void setProcess();

    void OnViewOpen() override;
    void OnViewClose() override;
    void OnPhysicsStep() override;

private:
    float moveFrom_ = 0, moveTo_ = 0, moveT_ = -1;
    std::uint64_t processListener_ = 0;
};

/// The clock as text, "m:ss", every frame while the clock runs.
class gameTimeUI : public engine::Behaviour {
public:
    engine::Handle<engine::Text> thistext;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, thistext)
    void Start() override;
    void OnLateUpdate() override;
    static std::string Format(int minutes, int seconds);
};

/// The clock as four image digits.
class TimeTxtImgControl : public engine::Behaviour {
public:
    engine::Handle<engine::Image> minute10, minute01, sec10, sec01;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, minute10, minute01, sec10, sec01)
    void OnLateUpdate() override;
};

/// The clock as a filling bar.
class TimeUI : public engine::Behaviour {
public:
    engine::Handle<engine::Image> processImg;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, processImg)
    void OnLateUpdate() override;
};

/// The current main-line level as up to three image digits.
class LevelImgTxt : public engine::Behaviour {
public:
    engine::Handle<engine::Image> image100, image010, image001;
    std::vector<std::string> spriteNumsLV;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, image100, image010, image001, spriteNumsLV)
    void Start() override;
    void OnEnable() override;
    void ShowLevel(int n);
};

/// "Level " and the current level.
class CastleTxt : public engine::Behaviour {
public:
    engine::Handle<engine::Text> text;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, text)
    void Start() override;
    void OnEnable() override;

private:
    void Show();
};

/// Coins collected in a coin level.
class MoneyPickTxt : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> _NumImgTipCom;
    engine::Handle<engine::Text> text;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _NumImgTipCom, text)
    void OnUpdate() override;
};

/// A star count, from level 7 on.
class StarCollectionShower : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> _NumImgTipCom;
    engine::Handle<engine::Node> showObj;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _NumImgTipCom, showObj)
    void Start() override;
};

/// A floating time-bonus number: "+N" pops in, fades and rises, then goes.
class TimeUpTipShower : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> _NumImgTipCom;
    engine::Handle<TweenScale> _TweenScale;
    std::vector<engine::Handle<TweenImgCol>> _TweenImgCols;
    engine::Handle<engine::Node> secImgRect;
    glm::vec3 originPos{0}, destPos{0};
    bool inited = false;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _NumImgTipCom, _TweenScale, secImgRect)

    void Show(int num);

private:
    engine::Routine Float();
};

/// The boss's HP bar.
class ProcessImg : public engine::Behaviour {
public:
    engine::Handle<engine::Image> hpImg;
    engine::Handle<NumImgTipCom> hpInitCom, hpCurCom;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, hpImg, hpInitCom, hpCurCom)
    void Flash(float process);
    void FlashHP(int hpCur, int hpInit);
};

/// The boss level's screen anchors, in place of the HUD's.
class MonstPpUIManag : public engine::Behaviour {
public:
    static inline engine::Handle<MonstPpUIManag> instance;
    engine::Handle<engine::Node> rocketOnStartP, timeUpEffectP, startToolMidP, gBoxUp, gBoxDown, screenDown;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, rocketOnStartP, timeUpEffectP, startToolMidP, gBoxUp, gBoxDown, screenDown)
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Tandu::Game
