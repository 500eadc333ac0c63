#pragma once

#include "content/rows/RowValues.h"

namespace Tandu::Game::Conf {

/// A tool bought with coins.
struct Shop_coin {
    int ID = 0;
    int Type = 0;
    IntList Item;
    Text PropName;
    int NeedCoins = 0;
    ENGINE_FIELDS(ID, Type, Item, PropName, NeedCoins)
};

/// A cash-shop offer; `Channel` 0 is sold in every channel.
struct Shop_cash {
    int ID = 0;
    int BuyType = 0;
    int MallId = 0;
    IntTable Content;
    Decimal NeedCoins;
    int Times = 0;
    int Channel = 0;
    int GoogleMallid = 0;
    int BGColor = 0;
    Text Label;
    ENGINE_FIELDS(ID, BuyType, MallId, Content, NeedCoins, Times, Channel, GoogleMallid, BGColor, Label)
};

/// An endless gift pack.
struct Shop_endless {
    int ID = 0;
    int PackId = 0;
    IntTable Content;
    Decimal NeedCoins;
    int Channel = 0;
    int GoogleMallid = 0;
    ENGINE_FIELDS(ID, PackId, Content, NeedCoins, Channel, GoogleMallid)
};

/// A gift pack sold for a limited time.
struct Shop_time_limited {
    int ID = 0;
    int PackId = 0;
    Text PackName;
    IntTable Content;
    Decimal NeedCoins;
    int Times = 0;
    int Channel = 0;
    int GoogleMallid = 0;
    ENGINE_FIELDS(ID, PackId, PackName, Content, NeedCoins, Times, Channel, GoogleMallid)
};

/// A gift pack offered when a condition is met.
struct Shop_condition {
    int ID = 0;
    int PackId = 0;
    Text PackName;
    IntTable Content;
    Decimal NeedCoins;
    int Duration = 0;
    int Channel = 0;
    int GoogleMallid = 0;
    int Type = 0;
    ENGINE_FIELDS(ID, PackId, PackName, Content, NeedCoins, Duration, Channel, GoogleMallid, Type)
};

}  // namespace Tandu::Game::Conf
