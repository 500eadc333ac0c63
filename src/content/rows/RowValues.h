#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/rows/Decimal.h"
#include "engine/fields/Fields.h"

namespace Tandu::Game::Conf {

// The value forms of table cells. Text and lists that a row's JSON leaves out stay absent, not empty.
using Text = std::optional<std::string>;
using IntList = std::optional<std::vector<int>>;
using FloatList = std::optional<std::vector<float>>;
/// Lists of lists, such as (item id, count) pairs.
using IntTable = std::optional<std::vector<std::vector<int>>>;

}  // namespace Tandu::Game::Conf
