/*
 * Sorts a frame's queued passes and hands each to the renderer's overload for its type.
 */
#include "engine/render/PassQueue.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

void PassQueue::Draw(Renderer& renderer) {
    // Plain std::sort could swap passes of equal order.
    std::stable_sort(passes_.begin(), passes_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& entry : passes_) {
        std::visit([&renderer](const auto& pass) { renderer.Draw(pass); }, entry.pass);
    }
    passes_.clear();
}

}  // namespace engine
