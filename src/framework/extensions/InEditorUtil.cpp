/*
 * Stands in for authoring tools at run time: a notification becomes a log line, and object
 * creation is passed on to ScenitUtil.
 */
#include "framework/extensions/InEditorUtil.h"

#include "engine/core/Log.h"
#include "framework/extensions/ScenitExt.h"

namespace Qv::RDCenter {

void InEditorUtil::ShowNotification(std::string_view message, std::string_view, std::optional<LogType> alsoLog) {
    // Without a log type the message is dropped.
    if (!alsoLog) return;
    switch (*alsoLog) {
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception:
            // The message is passed as an argument, not as the format string, so braces inside it
            // are not read as placeholders.
            engine::LogError("{}", message);
            break;
        case LogType::Warning:
            engine::LogWarning("{}", message);
            break;
        case LogType::Log:
            engine::LogInfo("{}", message);
            break;
    }
}

engine::Node* InEditorUtil::CreateScenit(const std::string& name, std::initializer_list<ComponentKind> types) {
    // The null parent makes a root node.
    return ScenitUtil::NewScenit(nullptr, &name, types);
}

engine::Node* InEditorUtil::CreateScenit(const std::string& name, engine::Node* parent,
                                         std::initializer_list<ComponentKind> types) {
    return ScenitUtil::NewScenit(parent, &name, types);
}

}  // namespace Qv::RDCenter
