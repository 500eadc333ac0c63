#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenImgCol.h"
#include "ui/widgets/TweenPos.h"
#include "ui/widgets/TweenScale.h"

/// A reward counter drawn in digit pictures, with a flying reward icon and the point beside the number where the
/// icon lands.
class StarBitFlyUI : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> numImgTipCom;
    engine::Handle<engine::UiRect> numRect;
    engine::Handle<engine::Image> numImage;
    /// The flying icon's flight, swell and fade.
    engine::Handle<TweenPos> iconTweenPos;
    engine::Handle<TweenScale> iconTweenScale;
    engine::Handle<TweenImgCol> iconTweenColour;
    engine::Handle<engine::UiRect> rewardInP;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, numImgTipCom, numRect, numImage, iconTweenPos, iconTweenScale,
                          iconTweenColour, rewardInP)

    /// Puts the landing point just past the number's right end and half a digit up: right of the number's anchor
    /// by half of the number's width and one digit picture, up by half a digit picture.
    void InitRewardInPpos();
};
