#pragma once

// Every row type of the configuration tables.
#include "content/rows/CardRows.h"
#include "content/rows/EventRows.h"
#include "content/rows/ItemRows.h"
#include "content/rows/LevelRows.h"
#include "content/rows/ModelRows.h"
#include "content/rows/ProfileRows.h"
#include "content/rows/ShopRows.h"
