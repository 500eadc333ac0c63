/*
 * Keeps one coin-level overlay reachable through a static handle: the first copy created is bound,
 * a later one destroys itself, and the handle empties when the bound copy goes.
 */
#include "level/ui/PlayerGuideMoneyUIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PlayerGuideMoneyUIManager)

void PlayerGuideMoneyUIManager::OnCreate() {
    if (PlayerGuideMoneyUIManager* bound = instance.Get(); bound && bound != this) {
        engine::LogInfo("PlayerGuideMoneyUIManager: {} already bound, {} removes itself", bound->GetNode().Name(),
                        GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<PlayerGuideMoneyUIManager>(this);
}

void PlayerGuideMoneyUIManager::OnDestroy() {
    // A rejected copy ends here too and must leave the handle alone.
    if (instance.Get() == this) instance = {};
}

}  // namespace Tandu::Game
