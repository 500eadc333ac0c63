#include "framework/debug/TextLogSink.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(TextLogSink)

void TextLogSink::SetText(const std::string& text) {
    if (!target) target = engine::Handle<engine::Text>(GetNode().Find<engine::Text>());
    // A log line is shown as written: it must not be taken for a localisation key.
    if (engine::Text* shown = target.Get()) {
        shown->key.clear();
        shown->text = text;
    }
}

}  // namespace Qv::RDCenter
