#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "framework/base/ComponentKind.h"
#include "framework/logging/LogType.h"

namespace Qv::RDCenter {

/// The hooks into authoring tools. The game has none, so they reduce to logging and making plain objects.
struct InEditorUtil {
    static constexpr const void* editorAssembly = nullptr;

    static std::string WindowNameToTypeName(std::string_view name) { return std::string(name); }
    static const void* FindEditorType(std::string_view /*name*/) { return nullptr; }
    /// Writes the message to the engine's log at `alsoLog`, when one is given.
    static void ShowNotification(std::string_view message, std::string_view windowTypeName,
                                 std::optional<LogType> alsoLog);
    static engine::Node* CreateScenit(const std::string& name, std::initializer_list<ComponentKind> types);
    static engine::Node* CreateScenit(const std::string& name, engine::Node* parent,
                                      std::initializer_list<ComponentKind> types);
};

}  // namespace Qv::RDCenter
