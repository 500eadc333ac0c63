#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class TemplateLibrary;
}

namespace standin {
class StandInServer;
class StandInSdk;
class SdkScreen;
class PaymentNotifier;
}  // namespace standin

namespace app {

/// The phone's platform as the game meets it here: the stand-in SDK, drawing its sheets over the game, handed to the
/// SDK bridge. Lives as long as the game.
struct Platform {
    Platform();
    ~Platform();
    std::unique_ptr<standin::SdkScreen> screen;
    std::unique_ptr<standin::PaymentNotifier> notifier;
    std::unique_ptr<standin::StandInSdk> sdk;
};

/// Starts the stand-in SDK: identities and analytics in `folder`, login tokens signed with the clients' signing key,
/// payments told to the pay server the clients talk to, signed with the platform key (`server`'s when the game runs
/// its own, else the setting TANDU_PLATFORM_KEY), and the
/// failures of `failures` ("261:1028,267") injected. Throws std::invalid_argument on failures it cannot read.
std::unique_ptr<Platform> StartPlatform(engine::TemplateLibrary& templates, const std::filesystem::path& folder,
                                        standin::StandInServer* server, const std::string& failures);

}  // namespace app
