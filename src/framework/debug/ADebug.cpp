#include "framework/debug/ADebug.h"

namespace Qv::RDCenter {

DebugHelper& ADebug::Helper() {
    static DebugHelper helper;
    return helper;
}

void ADebug::LogE(const std::optional<std::string>& tag, std::string_view message,
                  const std::vector<std::string>& args) {
    Helper().Tag(tag).LogE(message, args);
}

}  // namespace Qv::RDCenter
