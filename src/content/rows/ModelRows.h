#pragma once

#include "content/rows/RowValues.h"

namespace Tandu::Game::Conf {

/// One toy model: its template name and its icon picture.
struct ModelID {
    int CubeID = 0;
    Text CubeTheme;
    Text CubeColor;
    Text CubeSize;
    Text CubeName;
    Text PictureName;
    ENGINE_FIELDS(CubeID, CubeTheme, CubeColor, CubeSize, CubeName, PictureName)
};

}  // namespace Tandu::Game::Conf
