#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "level/ui/startItem.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/ShowAnimations.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

namespace Tandu::Game {

/// The window before a main-line level: title, winning streak and start items; play starts the level.
class NomalChallengeWindow : public UIPanelViewBase {
public:
    engine::Handle<engine::Text> TitleText, processText, TipTmp;
    engine::Handle<UIButton> playBtn, closeBtn, TipBtn;
    engine::Handle<UISlider> winComboSlider;
    std::vector<engine::Handle<startItem>> startItems;
    std::string SpriteAtlas;
    engine::Handle<engine::Node> LookShow, UnlcokShow, doubleBuffObj;
    engine::Handle<engine::Image> guideShape;
    engine::Handle<engine::Node> guideTextPos;
    std::string maskWinngstreakBtn;
    /// Captions of the streak gauge and of the start items; they read as the template has them.
    engine::Handle<engine::Text> comboWinTitle, itemSelectDesc;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, TitleText, processText, TipTmp, playBtn, closeBtn, TipBtn, winComboSlider,
                          startItems, SpriteAtlas, LookShow, UnlcokShow, doubleBuffObj, guideShape, guideTextPos,
                          maskWinngstreakBtn, comboWinTitle, itemSelectDesc)

    void OnViewOpen() override;
    void OnViewClose() override;

protected:
    virtual std::string_view Key() const;
    virtual std::string_view StreakKey() const;
    virtual bool Difficult() const { return false; }
    /// The button that opens the winning-streak window; the difficult window names its own.
    virtual engine::Handle<UIButton> StreakButton() const { return TipBtn; }
    virtual void GuideStep(int level);

private:
    /// The step of levels 13 and 18, once the window has popped in, so that the hole and the finger find its parts
    /// where they come to rest.
    engine::Routine SettledGuide(int level);
};

/// The same window for difficult levels.
class DifficultChallengeWindow : public NomalChallengeWindow {
public:
    engine::Handle<UIButton> tipBtn;
    engine::Handle<engine::Node> titleBk, difficultTagText, difficultTagBk;
    ENGINE_DERIVED_FIELDS(NomalChallengeWindow, tipBtn, titleBk, difficultTagText, difficultTagBk)

protected:
    std::string_view Key() const override;
    std::string_view StreakKey() const override;
    bool Difficult() const override { return true; }
    engine::Handle<UIButton> StreakButton() const override { return tipBtn; }
    void GuideStep(int level) override;

private:
    engine::Routine DelayedGuide();
};

/// The winning-streak explanation; its play starts the level without start items.
class winningStreakWindow : public UIPanelViewBase {
public:
    engine::Handle<UIButton> PlayBtn, CloseBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, PlayBtn, CloseBtn)
    void OnViewOpen() override;
    void OnViewClose() override;

protected:
    virtual std::string_view Key() const;
};

class winningStreakWindowDiff : public winningStreakWindow {
protected:
    std::string_view Key() const override;
};

/// Starts the current main-line level with the chosen start items.
void StartMainLevel(std::vector<LevelItemIdEnum> items);

/// The pause dialog: continue, surrender, and the music, sound and vibration switches.
class CastlePauseTip : public UIPanelViewBase {
public:
    engine::Handle<UIButton> ContinueBtn, SurrenderBtn, VibrationOnBtn, VibrationOffBtn, MusicOnBtn, MusicOffBtn,
        SoundOnBtn, SoundOffBtn;
    engine::Handle<engine::Image> VibrationImage, MusicImage, SoundImage;
    engine::Handle<engine::Node> GooseProcess;
    engine::Handle<engine::Text> Process;
    engine::Handle<engine::UiRect> HoriLayout;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, ContinueBtn, SurrenderBtn, VibrationOnBtn, VibrationOffBtn, MusicOnBtn,
                          MusicOffBtn, SoundOnBtn, SoundOffBtn, VibrationImage, MusicImage, SoundImage, GooseProcess,
                          Process, HoriLayout)

    void OnViewOpen() override;
    void OnViewClose() override;

    /// Shows the vibration switch as the device bridge holds it, as the menu's settings do.
    void vibrationRefresh();

private:
    void RefreshLooks();
};

/// Asks whether to give the level up.
class QuitCastleTip : public UIPanelViewBase {
public:
    engine::Handle<UIButton> ContinueBtn, QuitBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, ContinueBtn, QuitBtn)
    void OnViewOpen() override;
    void OnViewClose() override;
};

/// The bar-full offer: buy a clear of the bar and play on; each close slides in a further page.
class OutOfSpaceTip : public UIPanelViewBase {
public:
    engine::Handle<UIButton> BuyBtn, CloseBtn;
    engine::Handle<engine::Text> PriceTmp;
    engine::Handle<engine::UiRect> ClearRectTransform, MallRectTransform, StarProgressRectTransform,
        WinningStreakRectTransform, HundredTreasureRectTransform, HundredfoldCollectionRectTransform;
    engine::Handle<engine::Image> WinningStreakIamge;
    std::vector<std::string> WinningStreakSprite;
    engine::Handle<engine::Node> TweenMask;
    LevelItemIdEnum levelItemIdEnum = LevelItemIdEnum::LevelClear;
    std::vector<int> lst;
    int closeCount = 0;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, BuyBtn, CloseBtn, PriceTmp, ClearRectTransform, MallRectTransform,
                          StarProgressRectTransform, WinningStreakRectTransform, HundredTreasureRectTransform,
                          HundredfoldCollectionRectTransform, WinningStreakIamge, WinningStreakSprite, TweenMask)

    void OnViewOpen() override;
    void OnViewClose() override;
    engine::Handle<engine::UiRect> GetRectTansformBySystemFunction(int function) const;
    void PlayTween(engine::Handle<engine::UiRect> page, float x);

private:
    void Buy();
    void Close();
    int price_ = 0;
};

/// The time-up offer: buy a minute and play on; each close slides in a further page.
class TimeOverTip : public UIPanelViewBase {
public:
    engine::Handle<engine::Text> priceText;
    engine::Handle<UIMoveLeftActor> moveLeftActor1, moveLeftActor2, moveLeftActor3, moveLeftActor4;
    engine::Handle<engine::Image> castleCombineImg;
    std::vector<std::string> castleCombineSpriteS;
    engine::Handle<UIButton> playBtn, closeBtn;
    LevelItemIdEnum levelGoldId = LevelItemIdEnum::LevelRevive;
    int closeCount = 0;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, priceText, moveLeftActor1, moveLeftActor2, moveLeftActor3, moveLeftActor4,
                          castleCombineImg, castleCombineSpriteS, playBtn, closeBtn)

    void OnViewOpen() override;
    void OnViewClose() override;
    void OnPlayClick();
    void OnCloseClick();

private:
    int price_ = 0;
};

/// What the offers and the quit report on giving a level up.
void ReportMainLineQuit(int quitType);

}  // namespace Tandu::Game
