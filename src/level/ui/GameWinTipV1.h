#pragma once

#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/ui/startItem.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/ShowAnimations.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

namespace Tandu::Game {

/// What the win screen shows, stored by its opener as the user object of "_".
struct gamewinData {
    int levelId = 0;
    int coinNum = 0;
    std::string leftTimeText;
};

/// The win screen of a main-line level: the logo with its star sounds, the coins, the time left and the progress
/// towards the next feature; next and home run the same sequence.
class GameWinTipV1 : public UIPanelViewBase {
public:
    /// A main-line level was just won; the main menu clears it as it plays the reward show.
    static inline bool CurWin = false;

    gamewinData data;
    bool hadClick = false;
    engine::Handle<engine::Text> timeLeftTmp;
    engine::Handle<engine::Text> CoinNum;
    engine::Handle<engine::Node> logoRoot, midLightObj, TopLogo;
    engine::Handle<engine::Image> renderMask;
    /// The node of the logo's skeletal animation.
    engine::Handle<engine::Node> logoTrellis;
    engine::Handle<engine::Node> btnObj;
    std::vector<engine::Handle<engine::Node>> liHuaParticleS;
    engine::Handle<engine::Node> processRoot;
    engine::Handle<engine::Image> processIconImg;
    std::vector<std::string> processIconSpriteS;
    engine::Handle<UIMaskSlider> processImg;
    engine::Handle<NumImgTipCom> processLNumCom, processRNumCom;
    engine::Handle<SpringFadeUIRoot> _SpringFadeUIRoot;
    engine::Handle<UIButton> nextBtn, homeBtn;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, timeLeftTmp, CoinNum, logoRoot, midLightObj, TopLogo, renderMask,
                          logoTrellis, btnObj, liHuaParticleS, processRoot, processIconImg, processIconSpriteS,
                          processImg, processLNumCom, processRNumCom, _SpringFadeUIRoot, nextBtn, homeBtn)

    void OnClickHome();
    void OnClickNextCastle();
    void OnTrellisEvent(const std::string& name);

    /// The new-feature icon's sprite of the level, and whether a feature lies ahead.
    static constexpr int kDirectNextUpTo = 10;

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine ProgressSequence();
};

/// The new-feature panel after a win that unlocks one.
class NewFeatureTip : public UIPanelViewBase {
public:
    std::vector<std::string> Features;
    engine::Handle<engine::Image> featureImage;
    engine::Handle<engine::Text> desc;
    engine::Handle<engine::Node> lightParticle;
    engine::Handle<SpringFadeUIRoot> _SpringFadeUIRoot;
    engine::Handle<UIButton> okBtn;
    bool showDone = false;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, Features, featureImage, desc, lightParticle, _SpringFadeUIRoot, okBtn)

    void onclick();
    void OnViewOpen() override;
    void OnViewClose() override;

private:
    engine::Routine ShowLight();
};

/// The fail screen of a main-line level: try again with start items chosen anew, or go home.
class GameFailTip : public UIPanelViewBase {
public:
    engine::Handle<UIButton> AgainBtn, CloseBtn;
    std::vector<engine::Handle<startItem>> startItems;
    std::string SpriteAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, AgainBtn, CloseBtn, startItems, SpriteAtlas)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Again();
    void Close();
};

/// The older win view: "well done" in the player's language with an icon, then a continue button; a press anywhere
/// once it shows moves the castle index on and returns to the main menu. It runs whenever its object is shown.
class GameWinTip : public engine::Behaviour {
public:
    /// The two "well done" graphics and the icon.
    engine::Handle<engine::ClipPlayer> wellDoneA, wellDoneB, iconGraphic;
    /// The skeleton of each graphic by language index; an empty list keeps the graphic's own.
    std::vector<std::string> wellDoneASkeletons, wellDoneBSkeletons, iconSkeletons;
    /// The icon's idle animation, looped at the end.
    std::string iconIdle;
    engine::Handle<engine::Node> continueBtn;
    /// 0 while the graphics play, 1 while a press continues, 2 once one has.
    int clickState = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, wellDoneA, wellDoneB, iconGraphic, wellDoneASkeletons, wellDoneBSkeletons,
                          iconSkeletons, iconIdle, continueBtn)

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void CloseClick();

private:
    engine::Routine Show();
    engine::RoutineId showing_;
    bool wasDown_ = false;
};

/// The short "all clear" banner: its "in" animation plays once and the panel closes when it is done.
class BeforeWinTip : public UIPanelViewBase {
public:
    engine::Handle<engine::ClipPlayer> skeleton;
    /// The banner's "in" animation.
    std::string inClip;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, skeleton, inClip)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    engine::ListenerId completed_ = 0;
};

}  // namespace Tandu::Game
