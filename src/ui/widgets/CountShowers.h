#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "ui/widgets/NumImgTipCom.h"

/// The stamina count: a picture while stamina is over the free maximum, otherwise digits and a plus sign.
class StaminaIconShower : public engine::Behaviour {
public:
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Node> fullImgObj;
    engine::Handle<NumImgTipCom> staminaNumImgTipCom;
    engine::Handle<engine::Node> plusObj;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, text, fullImgObj, staminaNumImgTipCom, plusObj)

    void Flash(int val);

    /// Stamina above this shows the full picture.
    static constexpr int kFreeMaximum = 4;
};

/// A count written into a text label.
class TheBitBsNumShowIcon : public engine::Behaviour {
public:
    engine::Handle<engine::Text> text;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, text)
    void Flash(int val);
};

/// A money count written into a text label.
class TheMoneyIconShow : public engine::Behaviour {
public:
    engine::Handle<engine::Text> text;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, text)
    void Flash(int val);
};

/// A money count that prefers a digit row and falls back on a text label.
class TheMoneyCacheShowIcon : public engine::Behaviour {
public:
    engine::Handle<engine::Text> text;
    /// May be unset.
    engine::Handle<NumImgTipCom> numImgTipCom;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, text, numImgTipCom)
    void Flash(int val);
};
