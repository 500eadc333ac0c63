#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiCanvas.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/ComboTipShowManager.h"
#include "shell/scene/UIEnterEffectManager.h"
#include "ui/widgets/NumImgTipCom.h"

namespace Tandu::Game {

/// The top bar's record, stored under "castleinTopData" by the HUD when a level starts.
struct CastleInTopData {
    std::string castleName;
    int leftTime = 0;
};

/// The level scene's HUD: opens the level's bars by level kind, plays the visible part of the super rocket, the wand,
/// the fan and the spring, pauses the clock behind the pause dialog, and holds the screen anchors and effect templates
/// that the rest of the level places its effects with.
class UIManager : public engine::Behaviour {
public:
    /// The HUD of the running level scene; a later copy removes itself.
    static inline engine::Handle<UIManager> instance;

    engine::Handle<CastleTipControl> _CastleTipControl;
    engine::Handle<CastleGoalDisplayer> _CastleGoalDisplayer;
    engine::Handle<ComboTIpUI> _ComboProcessShower;
    engine::Handle<NumImgTipCom> _NumImgTipComCastleIndex;
    /// The scene's slide-in of the screen edges; the HUD's own bars, the clock and the guide wait for its end. Found in
    /// the scene when not set.
    engine::Handle<UIEnterEffectManager> _UIEnterEffectManager;
    /// Bars the HUD slides in itself once the scene's slide-in has ended.
    std::vector<engine::Handle<engine::Node>> _slideBars;
    /// The HUD's own slide-in has ended.
    bool tweenDone = false;
    /// Whether the scene's slide-in has ended; a scene without one has nothing to wait for.
    bool EnterEffectDone() const { return !_UIEnterEffectManager || _UIEnterEffectManager->tweenDone; }
    engine::Handle<engine::Node> _TweenScaleMoneyInRoot;
    /// The HUD's own canvas, taken at scene start; its reference size tells how much taller the screen is.
    engine::Handle<engine::UiCanvas> _CanvasScaler;

    /// Digit sprites 0..9 of the image clock.
    std::vector<std::string> spriteNumsTime;
    engine::Handle<engine::Node> gBoxUp, gBoxDown;
    engine::Handle<engine::Node> screenUp, screenDown, screenLeft, screenRight;
    engine::Handle<engine::Node> rocketOnStartP, startToolMidP, timeUpEffectP, timeUpTargetPos, timeUpNumTipP;
    engine::Handle<engine::Node> timeUpNumTipPrefab;
    engine::Handle<engine::Node> boomOnStartToolPrefab;
    engine::Handle<engine::Node> magicBarTrellisPrefab;
    engine::Handle<engine::Node> rocketOnStartPrefab, smallRocketTrellisPrefab;
    engine::Handle<engine::Node> timeUpToolPrefab, timeUpToolTRellis;
    engine::Handle<engine::Node> coinInEffectPrefab;
    engine::Handle<engine::Node> coinInP;
    engine::Handle<engine::Node> flatteryTip;
    engine::Handle<engine::Node> fingerTweened;
    engine::Handle<engine::Node> magicToolSpring;
    engine::Handle<engine::Node> tranformRocket, transformSpring;
    engine::Handle<engine::Node> electriComboTrellisPrefab, electricComboTrellisObj;
    engine::Handle<engine::Node> magicBarElectricP, virusBoomP;
    float timeUpEffectTailDis = 1;
    float timeUpEffectTailYRatio = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, _CastleTipControl, _CastleGoalDisplayer, _ComboProcessShower,
                          _NumImgTipComCastleIndex, _UIEnterEffectManager, _slideBars, _TweenScaleMoneyInRoot,
                          spriteNumsTime, gBoxUp, gBoxDown, screenUp, screenDown, screenLeft, screenRight,
                          rocketOnStartP, startToolMidP, timeUpEffectP, timeUpTargetPos, timeUpNumTipP,
                          timeUpNumTipPrefab, boomOnStartToolPrefab, magicBarTrellisPrefab, rocketOnStartPrefab,
                          smallRocketTrellisPrefab, timeUpToolPrefab, timeUpToolTRellis, coinInEffectPrefab, coinInP,
                          flatteryTip, fingerTweened, magicToolSpring, tranformRocket, transformSpring,
                          electriComboTrellisPrefab, magicBarElectricP, virusBoomP, timeUpEffectTailDis,
                          timeUpEffectTailYRatio)

    /// Tool buttons refresh their counts on it.
    engine::Signal<> flashMagicToolNumAct;
    /// The top bar's coin display; the win settlement raises it with the coins.
    std::function<void(int)> castleIntopshowCoinAct;
    /// The goal display's count handler; the model manager raises it with a goal type's new count.
    engine::Signal<const std::string&, int> goalsDisplayerFlashNumAct;

    void ShowPauseTip(bool state);
    void TurnPause(bool val);
    void SpecRockAct(glm::vec3 pos);
    void MagicBar();
    void TornadoBtn();
    void Spring(engine::Handle<engine::Node> posSpring);
    void ShowTimeUpNumTip(int num);
    void BuildBoomUIOnPos(glm::vec3 worldPos);
    glm::vec3 GetUIPosInWorldPpTop(glm::vec2 pos, int puppetSizeOffset2Top);
    void TurnElectricComboEffect(bool val);
    glm::vec3 GetMagicBarWordPos();
    /// Aims a time-up tail from `pos` at the clock and stretches it to reach it, over three frames.
    void RotateTimeUpTailShot(engine::Handle<engine::Node> tail, glm::vec3 pos);
    /// Throws the virus egg from the canvas into the box: the canvas egg goes, a pooled egg of the level flies in an
    /// arc over `virusBoomP`, bursts there and lets the virus take its groups. `onDone` runs once the egg is gone,
    /// also when the level is won under it.
    void VirusEggThrowBoom(engine::Handle<engine::Node> eggTransf, std::function<void()> onDone);

    /// Whether the goose introduction opens in this goose level, by the stored showing count and the first-run stage;
    /// stores the count when it does.
    static bool TakeIntroductionTurn();
    /// The HUD of the running level scene, or null.
    static UIManager* Get() { return instance.Get(); }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RocketsDone(std::shared_ptr<int> finished, int total);
    engine::Routine SpringFlight(glm::vec3 springPosIn);
    engine::Routine SlideIn();
    /// Lowers the pieces hung from the screen's top by a notch's height, as the window root lowers the top bar.
    engine::Routine KeepTopBelowNotch();
    engine::Routine TailShot(engine::Handle<engine::Node> tail, glm::vec3 pos);
    engine::Routine VirusEggFlight(engine::Handle<engine::Node> egg, glm::vec3 target, std::function<void()> onDone,
                                   bool hadBoom);
};

}  // namespace Tandu::Game
