#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/ui/MagicToolBtn.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// The main-line tool bar: super rocket, spring, fan and magic stick, used from stock, bought when none is held,
/// locked until the guide introduces them and free during their guide step.
class castleinBottom : public UIPanelViewBase {
public:
    std::vector<engine::Handle<MagicToolBtn>> magicToolBtns;
    engine::Handle<UIButton> rocketBtn, springBtn, fanBtn, magicBtn;
    engine::Handle<engine::Node> guideRocket, guidespring, guidefanRocket, guideMagicBar;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, magicToolBtns, rocketBtn, springBtn, fanBtn, magicBtn, guideRocket,
                          guidespring, guidefanRocket, guideMagicBar)

    void OnViewOpen() override;
    void OnViewClose() override;
    void flashNum();
    static bool checkGuideState();
    void useItem(LevelItemIdEnum id);

private:
    void OnToolClick(int index);
    void Act(LevelItemIdEnum id);
    void ReportUse(LevelItemIdEnum id);
    std::uint64_t refreshListener_ = 0;
};

/// Buys one main-line tool with coins; the bought tool arrives with the item refresh and is not used.
class castleinBuyPanel : public UIPanelViewBase {
public:
    LevelItemIdEnum levelGoldBuyId = LevelItemIdEnum::None;
    int index = -1;
    std::vector<std::string> itemIcons;
    std::vector<std::string> itemDescsKeys{"rocketDesc", "springDesc", "fanDesc", "magicBarDesc"};
    std::vector<std::string> itemTitleKeys{"rocket", "spring", "fan", "magicBar"};
    engine::Handle<engine::Text> TitleText;
    engine::Handle<engine::Image> itemIcon;
    engine::Handle<engine::Text> itemNumText, itemDescText, itemPriceText;
    engine::Handle<UIButton> btnBuy, btnClose;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, itemIcons, TitleText, itemIcon, itemNumText, itemDescText, itemPriceText,
                          btnBuy, btnClose)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Buy();
    int price_ = 0;
};

}  // namespace Tandu::Game
