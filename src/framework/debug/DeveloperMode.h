#pragma once

namespace Qv::RDCenter {

/// Whether the program was started for developers (`--developer`): only then do the developer panels open.
struct DeveloperMode {
    static inline bool enabled = false;
};

}  // namespace Qv::RDCenter
