/*
 * Hands out listener ids from one counter shared program-wide, starting at 1.
 */
#include "engine/core/Signal.h"

namespace engine::detail {

ListenerId NextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

}  // namespace engine::detail
