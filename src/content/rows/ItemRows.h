#pragma once

#include "content/rows/RowValues.h"

namespace Tandu::Game::Conf {

/// A chest and the (item id, count) pairs it holds.
struct Chest_list {
    int ChestID = 0;
    IntTable ChestContent;
    Text ChestPicture;
    ENGINE_FIELDS(ChestID, ChestContent, ChestPicture)
};

/// An inventory item and its kind.
struct Items {
    int ID = 0;
    int Type = 0;
    ENGINE_FIELDS(ID, Type)
};

/// A timed buff item.
struct LimitTimeItems {
    int ID = 0;
    int ItemType = 0;
    int Time = 0;
    ENGINE_FIELDS(ID, ItemType, Time)
};

}  // namespace Tandu::Game::Conf
