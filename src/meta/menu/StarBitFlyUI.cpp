/*
 * Places the point from the number's measured width and the pixel size of the digit picture now
 * showing.
 */
#include "meta/menu/StarBitFlyUI.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(StarBitFlyUI)

void StarBitFlyUI::InitRewardInPpos() {
    if (!rewardInP || !numRect) return;
    glm::vec2 digit{0};
    engine::UiSystem* ui = engine::UiSystem::Current();
    // If no picture is found, digit stays zero and only the number's width counts.
    if (const engine::SpriteInfo* picture = ui && numImage ? ui->Sprites().Find(numImage->sprite) : nullptr)
        digit = picture->pixelSize;
    const float numberWidth = numImgTipCom ? numImgTipCom->widthAllWord : 0;
    // A width of 100 and a 40 by 60 digit give 70 right and 30 up.
    rewardInP->anchoredPosition = numRect->anchoredPosition + glm::vec2((numberWidth + digit.x) / 2, digit.y / 2);
}
