#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/rows/ShopRows.h"
#include "engine/core/Colour.h"
#include "engine/core/Handle.h"
#include "engine/core/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

namespace Tandu::Game {

/// The revive offer of a lost goose level: by coins or by a rewarded advert, or decline.
class daeFuhuo : public UIPanelViewBase {
public:
    engine::Handle<engine::Text> process, coinPlayOnText, advTmp;
    engine::Handle<engine::Image> Titleimg, Picture, TypeImage;
    engine::Handle<UIButton> closeBtn, advPlayBtn, coinPlayBtn;
    std::vector<std::string> TypeSprites;
    /// The titles' keys of the two cases, kept as the offer is made.
    std::string timeroverKey = "Level_failed_time";
    std::string outofspacekey = "Level_failed_space";
    engine::Handle<engine::Node> outofspaceT, timeOverT, timeOverObj, outofspaceObj;
    LevelItemIdEnum itemId = LevelItemIdEnum::None;
    /// The coin-shop rows by item; the price is read from the goose service.
    std::map<int, std::shared_ptr<const Conf::Shop_coin>> shopCoinsDic;
    engine::Handle<engine::UiRect> layoutRect;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, process, coinPlayOnText, advTmp, Titleimg, Picture, TypeImage, closeBtn,
                          advPlayBtn, coinPlayBtn, TypeSprites, outofspaceT, timeOverT, timeOverObj, outofspaceObj,
                          layoutRect)

    void OnViewOpen() override;
    void OnViewClose() override;
    void closeClick();
    void onClickCoinPlay();
    void onClickAdvPlay();
    void onClickSharePlay();
    /// Applies the revive and closes the offer.
    void itemUseCallBack();

private:
    int price_ = 0;
};

/// The banner at the end of a goose level: a win or a loss, then on to the card reveal or the fail panel.
class DaEendTip : public UIPanelViewBase {
public:
    engine::Handle<engine::Node> successObj, failObj, effectCaidaiObj;
    engine::Handle<UIButton> btnContinue, btncontinue2;
    engine::Handle<engine::Node> winTrellisobj;
    int isSuccess = -1;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, successObj, failObj, effectCaidaiObj, btnContinue, btncontinue2,
                          winTrellisobj)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Continue();
    engine::Routine FunnyFace();
};

/// One caught card on the card reveal.
class DaeWinItem : public engine::Behaviour {
public:
    engine::Handle<engine::Image> chickenPaintImage, sitImage;
    engine::Handle<engine::Text> name;
    engine::Handle<engine::Node> effParent;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, chickenPaintImage, sitImage, name, effParent)

    void _Init(const std::string& painting, const std::string& frame, int cardId, engine::Handle<engine::Node> effect,
               engine::Colour colour);
};

/// The card reveal after a won level with caught cards, goose or main line.
class DaeWin : public UIPanelViewBase {
public:
    engine::Handle<UIButton> BtnContinue, btnclose, shareBtn;
    std::vector<std::string> sitSprites;
    std::vector<engine::Colour> sitColors;
    std::vector<engine::Handle<engine::Node>> effs;
    engine::Handle<engine::Node> winObj;
    engine::Handle<engine::Node> itemSparent;
    engine::Handle<engine::Node> effect;
    /// Model paintings by model template name, as "GROUP/" followed by the name.
    std::string chickenAtlas;
    /// The line over the cards: a won level of the main line, or a won goose challenge.
    engine::Handle<engine::Text> titleText;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, BtnContinue, btnclose, shareBtn, sitSprites, sitColors, effs, winObj,
                          itemSparent, effect, chickenAtlas, titleText)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void BuildCards();
    void MainLineContinue();
    void GooseContinue();
    void Share();
};

/// Today's best grade and this level's grade on a bar.
class DaEslider : public engine::Behaviour {
public:
    engine::Handle<engine::Node> startPos, endPos, lastItem, gradeItem;
    engine::Handle<engine::Text> gradeText, bestGradeText;
    engine::Handle<UISlider> slider;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, startPos, endPos, lastItem, gradeItem, gradeText, bestGradeText, slider)

    void initial(int best, int current);
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

private:
    engine::Routine moveTo(float value);
};

/// The fail panel of a goose level: the grade, back to the goose menu or straight into another level.
class DaeGameFail : public UIPanelViewBase {
public:
    engine::Handle<DaEslider> daeSlider;
    engine::Handle<UIButton> CloseBtn, AgainBtn, shareBtn;
    engine::Handle<engine::Text> descText;
    bool hadClickClose = false;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, daeSlider, CloseBtn, AgainBtn, shareBtn, descText)

    void OnViewOpen() override;
    void OnViewClose() override;
    void oncloseClick();
    void onAgainClick();
};

/// An older piece of the goose end flow that controls can be bound to: its close marks the end banner as a loss.
class DaeOutofspace : public engine::Behaviour {
public:
    /// Gets or opens the end banner and sets its "isSuccess" to 0.
    void closeClick();
    /// Does nothing.
    void onClickCoinPlay() {}
};

/// An older piece of the goose win that controls can be bound to.
class DaeGameWin : public engine::Behaviour {
public:
    /// Does nothing.
    void onclickContinue() {}
};

namespace goose {
/// Buys a revive unless one is already held (one bought whose use failed is not charged again), then uses it.
engine::Promise<> BuyAndUse(int grade, LevelItemIdEnum item, int buyType);
}  // namespace goose

}  // namespace Tandu::Game
