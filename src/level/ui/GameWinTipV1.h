#pragma once

#include <string>
#include <vector>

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

}  // namespace Tandu::Game
