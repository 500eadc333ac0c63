#include "storage/VltCryptoManager.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "storage/Vlt.h"

namespace Kvt {

ENGINE_COMPONENT(VltCryptoManager)

void VltCryptoManager::OnCreate() {
    Vlt::InitCrypto(key);
    // There is no editor to keep it for; the object it sits on stays.
    engine::Destroy(engine::Handle<engine::Object>(this));
}

}  // namespace Kvt
