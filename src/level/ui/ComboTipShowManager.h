#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenImgCol.h"
#include "ui/widgets/TweenScale.h"

namespace Tandu::Game {

class ComboTipShow;

/// The scene's pool of floating combo tips, one pool per colour.
class ComboTipShowManager : public engine::Behaviour {
public:
    enum class ComboTp : int { white = 0, yellow = 1, colfu = 2 };

    static inline engine::Handle<ComboTipShowManager> instance;

    engine::Handle<engine::Node> comboTipWhitePrefab, comboTipYellowPrefab, comboTipColFuPrefab;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, comboTipWhitePrefab, comboTipYellowPrefab, comboTipColFuPrefab)

    std::vector<engine::Handle<ComboTipShow>> comboTipWhitePool, comboTipYellowPool, comboTipColfuPool;

    void Show(int comboTp, int num);
    void Collect(ComboTipShow& comboTipShow);

    void OnCreate() override;
    void OnDestroy() override;
};

/// One floating combo tip: pops in, rises and fades, then goes back to its pool.
class ComboTipShow : public engine::Behaviour {
public:
    int tp = 0;
    engine::Handle<NumImgTipCom> _NumImgTipCom;
    engine::Handle<TweenScale> _TweenScale;
    std::vector<engine::Handle<TweenImgCol>> _TweenImgCols;
    glm::vec3 originPos{0}, destPos{0};
    bool inited = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, tp, _NumImgTipCom, _TweenScale)

    void Show(int num);
    void Reuse(float time);

private:
    engine::Routine Play();
    engine::Routine ReuseAfter(float time);
};

/// The HUD's combo bar: how much of the combo window is left and which reward comes next.
class ComboTIpUI : public engine::Behaviour {
public:
    enum class Axis : int { Horizontal = 0, Vertical = 1 };

    engine::Handle<engine::UiRect> rectTransform;
    engine::Handle<engine::Image> processImg;
    float MaxHeight = 488;
    Axis AxisT = Axis::Vertical;
    float rocketH = 160, rocketBigH = 320, starH = 488;
    float rocketHAmount = 0.33f, rocketBigHAmount = 0.66f, starAmount = 1;
    engine::Handle<engine::Node> rocketUIObj, rocketBigObj, starUIObj;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, rectTransform, processImg, MaxHeight, AxisT, rocketH, rocketBigH, starH,
                          rocketHAmount, rocketBigHAmount, starAmount, rocketUIObj, rocketBigObj, starUIObj)

    void FlashCombo2();
    void FlashCombo1();

    void Start() override;
    void OnUpdate() override;

private:
    void Draw(bool hideMarksAtEnd);
};

/// A circular combo gauge.
class ComboProcessShower : public engine::Behaviour {
public:
    engine::Handle<engine::Image> process360;
    engine::Handle<engine::Node> rocketImgObj, electricalImgObj;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, process360, rocketImgObj, electricalImgObj)

    void OnUpdate() override;
};

/// The praise tip: pops in each time it is shown, fades and hides itself.
class FlatteryTipShower : public engine::Behaviour {
public:
    engine::Handle<TweenScale> _TweenScale;
    std::vector<engine::Handle<TweenImgCol>> _TweenImgCols;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _TweenScale)

    void OnEnable() override;

private:
    engine::Routine Play();
};

}  // namespace Tandu::Game
