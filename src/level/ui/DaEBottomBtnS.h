#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "level/ui/MagicToolBtn.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// What the three goose tools share: the tool button view they drive and the click that uses or buys the tool.
class DaETool : public engine::Behaviour {
public:
    engine::Handle<MagicToolBtn> _MagicToolBtn;
    int MaxUseTimes = 1;
    int itemUseCount = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _MagicToolBtn)

    void init();
    void flashNum();
    void OnClick();

protected:
    virtual LevelItemIdEnum Item() const = 0;
    virtual const char* AnalyticsName() const = 0;
    /// The pile check before the use; false stops the click.
    virtual bool Check() { return true; }
    virtual void Act() = 0;
};

/// Move-out: up to three models leave the bar for the temporary stacks.
class btnMoveTempTool : public DaETool {
protected:
    LevelItemIdEnum Item() const override { return LevelItemIdEnum::GooseLevelMove; }
    const char* AnalyticsName() const override { return "移出"; }
    bool Check() override;
    void Act() override;
};

/// Magnet: pulls from the pile the models that complete a triple with one in the bar.
class magnetToolBtn : public DaETool {
public:
    void onClick() { OnClick(); }

protected:
    LevelItemIdEnum Item() const override { return LevelItemIdEnum::GooseLevelMagnet; }
    const char* AnalyticsName() const override { return "磁铁"; }
    bool Check() override;
    void Act() override;

private:
    engine::Handle<engine::Node> target_;
    int missing_ = 0;
};

/// Fan, called reset in the goose mode: stirs the pile.
class BtnDaEFantool : public DaETool {
protected:
    LevelItemIdEnum Item() const override { return LevelItemIdEnum::GooseLevelRest; }
    const char* AnalyticsName() const override { return "重置"; }
    bool Check() override;
    void Act() override;
};

/// The goose level's tool bar.
class DaEBottomBtnS : public UIPanelViewBase {
public:
    engine::Handle<btnMoveTempTool> MoveTemp;
    engine::Handle<magnetToolBtn> Magnet;
    engine::Handle<BtnDaEFantool> DaeFan;
    engine::Handle<UIButton> MoveTempBtn, MagnetBtn, DaeFanBtn;
    std::vector<std::string> itemSprites;
    engine::Handle<engine::Image> itemMoveItem;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, MoveTemp, Magnet, DaeFan, MoveTempBtn, MagnetBtn, DaeFanBtn, itemSprites,
                          itemMoveItem)

    void OnViewOpen() override;
    void OnViewClose() override;
    void flashNum();
    void move2Btn(int index);

private:
    std::uint64_t refreshListener_ = 0;
};

/// Buys one goose tool with coins or by a rewarded advert; the tool lands in the stock and is not used.
class daeBuyPanel : public UIPanelViewBase {
public:
    engine::Handle<engine::Text> itemTitle, LevelProcess, itemDesc, priceDesc;
    engine::Handle<engine::Image> itemImage;
    engine::Handle<UIButton> AdvBtn, coinBuyBtn, closeBtn;
    std::vector<std::string> itemImgs;
    std::vector<std::string> itemNames{"toolmove", "toolmagnet", "tooldaeFan"};
    std::vector<std::string> itemDescs{"toolmove_desc", "toolmagnet_desc", "toolDaefan_desc"};
    LevelItemIdEnum curItemId = LevelItemIdEnum::None;
    int index = -1;
    engine::Handle<engine::UiRect> layOutProcess;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, itemTitle, LevelProcess, itemDesc, priceDesc, itemImage, AdvBtn, coinBuyBtn,
                          closeBtn, itemImgs, layOutProcess)

    void OnViewOpen() override;
    void OnViewClose() override;
    void onClickBuy();
    void onClickAdv();
    void onClickClose();

private:
    int price_ = 0;
};

/// The background of the goose level's temporary stacks, by the level's theme.
class tempRocksitUI : public engine::Behaviour {
public:
    /// Pictures named after the themes.
    std::vector<std::string> tempTextures;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, tempTextures)
    void Start() override;
};

/// The floor of the goose box, by the level's theme.
class daeBottomObj : public engine::Behaviour {
public:
    engine::Handle<engine::Node> meshRender;
    bool init = false;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, meshRender)
    void OnEnable() override;

private:
    engine::Routine SetFloor();
};

/// The goose level's shared values: its grade, the seconds left and the progress text.
namespace goose {
int Grade();
int Countdown();
std::string Progress();
constexpr int kGooseMode = 2;
}  // namespace goose

}  // namespace Tandu::Game
