#include "meta/menu/MenuRoads.h"

MenuRoads& MenuRoads::Get() {
    static MenuRoads roads;
    return roads;
}
