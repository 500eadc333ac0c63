#pragma once

#include "content/rows/RowValues.h"

namespace Tandu::Game::Conf {

/// A setting of the game, its value written as text.
struct PublicConfig {
    int id = 0;
    Text value;
    ENGINE_FIELDS(id, value)
};

/// A player avatar.
struct Vatara {
    int ID = 0;
    Text VataraPicture;
    int VataraType = 0;
    int VataraPrice = 0;
    ENGINE_FIELDS(ID, VataraPicture, VataraType, VataraPrice)
};

/// An avatar frame.
struct Frame {
    int ID = 0;
    Text FramePicture;
    int FrameType = 0;
    int FramePrice = 0;
    ENGINE_FIELDS(ID, FramePicture, FrameType, FramePrice)
};

/// Where the player guide appears.
struct Guide_position {
    int ID = 0;
    int AppearLevel = 0;
    int AppearSence = 0;
    ENGINE_FIELDS(ID, AppearLevel, AppearSence)
};

/// When a function of the game unlocks.
struct Function_unlock {
    int ID = 0;
    int UnlockType = 0;
    int UnlockValue = 0;
    int NewFeatureIcon = 0;
    Text desc;
    ENGINE_FIELDS(ID, UnlockType, UnlockValue, NewFeatureIcon, desc)
};

}  // namespace Tandu::Game::Conf
