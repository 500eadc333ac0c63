#include "meta/menu/MenuRoads.h"

#include <cstdlib>

namespace {

MenuRoads Made() {
    MenuRoads roads;
    if (const char* privacy = std::getenv("TANDU_PRIVACY_URL")) roads.privacyUrl = privacy;
    return roads;
}

}  // namespace

MenuRoads& MenuRoads::Get() {
    static MenuRoads roads = Made();
    return roads;
}
