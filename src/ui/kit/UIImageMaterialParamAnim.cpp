#include "ui/kit/UIImageMaterialParamAnim.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(UIImageMaterialParamAnim)

void UIImageMaterialParamAnim::OnCreate() {
    engine::Image* image = GetNode().Find<engine::Image>();
    if (!image) return;
    // Images that share the material scroll together; the default one stands under every image of the game, so an
    // image on it takes a copy of its own first.
    if (!image->material || image->material == engine::Material::Default()) {
        image->material = engine::Material::Default()->Clone();
    }
    mat = image->material;
}

void UIImageMaterialParamAnim::OnUpdate() {
    if (mat) mat->mainTextureOffset = offset;
}

}  // namespace Qv::RDCenter
