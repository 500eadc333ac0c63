#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/StageSingleton.h"

namespace Qv::RDCenter {

/// Collects numbered messages from any thread for an on-screen message window.
class DebugToScreen : public StageSingleton<DebugToScreen> {
public:
    /// Appends " i = N message", N counting from 0; dropped while paused.
    static void PostException(std::string_view message);
    static std::vector<std::string> Messages();
    static void Clear();
    static void TogglePause();
    static bool IsPaused();

    void OnDestroy() override;
};

}  // namespace Qv::RDCenter
