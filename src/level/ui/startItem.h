#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// The toggle cell of one start booster in the level-start windows and the fail screen: owned count, selected look,
/// lock look, and the infinity countdown while a timed buff makes the booster free.
class startItem : public engine::Behaviour {
public:
    /// Rocket 4 or ExtraTime 5.
    std::int32_t LevelItemId = 4;
    /// The timed buff that makes the booster unlimited: Rocket 2, ExtraTime 3.
    std::int32_t curType = 0;
    bool isuseState = false;
    bool isUnlimited = false;
    bool isUnlock = false;
    engine::Handle<engine::Image> ItemBk;
    std::string yellowBk, greenBk;
    engine::Handle<engine::Text> num;
    engine::Handle<engine::Node> numBg;
    engine::Handle<engine::Node> useTag;
    engine::Handle<UIButton> ClickBtn;
    engine::Handle<engine::Node> UnlimitedShow;
    engine::Handle<engine::Text> UnlimitedDownTimeTmp;
    engine::Handle<engine::Image> IconImage;
    std::string spriteAtlas;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, LevelItemId, ItemBk, yellowBk, greenBk, num, numBg, useTag, ClickBtn,
                          UnlimitedShow, UnlimitedDownTimeTmp, IconImage)

    void Init(const std::string& atlas);
    void ItemRefresh();
    void RemoveListener();
    bool GetIsUse() const { return isuseState; }

private:
    void refreshUnlimited();
    void timeRefResh();
    void ShowSelected(bool selected);
    void OnClick();

    std::uint64_t secondListener_ = 0;
    bool listening_ = false;
};

}  // namespace Tandu::Game
