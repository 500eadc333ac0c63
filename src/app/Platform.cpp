#include "app/Platform.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/World.h"
#include "shell/net/NetSettings.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/SdkPlatform.h"
#include "standin/sdk/PaymentNotifier.h"
#include "standin/sdk/SdkScreen.h"
#include "standin/sdk/StandInSdk.h"
#include "standin/server/StandInServer.h"

namespace app {
namespace {

/// The bridge's view of the platform: the activity and the SDK's class, both the stand-in.
class StandInPlatform : public ISdkPlatform {
public:
    // Holds a reference without owning it, so the SDK must outlive this adapter.
    explicit StandInPlatform(standin::StandInSdk& sdk) : sdk_(sdk) {}
    void CallSDKMethod(const std::string& message) override { sdk_.CallSDKMethod(message); }
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments) override {
        sdk_.CallStatic(method, arguments);
    }

private:
    standin::StandInSdk& sdk_;
};

/// The key the platform signs its payment notices with: the in-process server's, else the setting.
std::string PlatformKey(const standin::StandInServer* server) {
    // A separate server cannot be asked for its key, so the environment supplies it; an unset
    // variable gives an empty string.
    if (server) return server->PlatformKey();
    const char* key = std::getenv("TANDU_PLATFORM_KEY");
    return key ? std::string(key) : std::string();
}

std::string Country() {
    const char* country = std::getenv("TANDU_COUNTRY");
    return country && *country ? std::string(country) : std::string("US");
}

}  // namespace

Platform::Platform() = default;

// Runs before the members are destroyed, so the bridge lets go of the adapter while the SDK it
// refers to still exists. The members then go in reverse order of declaration: the SDK first, then
// the notifier and the screen it points to.
Platform::~Platform() {
    AndMgr::SetPlatform(nullptr);
}

std::unique_ptr<Platform> StartPlatform(engine::TemplateLibrary& templates, const std::filesystem::path& folder,
                                        standin::StandInServer* server, const std::string& failures) {
    auto platform = std::make_unique<Platform>();
    platform->screen = std::make_unique<standin::SdkScreen>(templates);
    const NetSettings& settings = NetSettings::Current();
    // Copied so that the token maker below keeps its own key and holds no reference to the
    // settings.
    const std::string signKey = settings.signKey;
    // The platform tells whichever pay server the game talks to, by the game's clock, as the server's own keeps it.
    platform->notifier = std::make_unique<standin::PaymentNotifier>(
        settings.serverHostPay, settings.trustFile, PlatformKey(server),
        [] { return engine::World::Current().GetClock().WallClockSeconds(); });
    // The options carry plain pointers to the notifier, the screen and the server. Platform owns
    // the first two; the server belongs to the caller and must live as long as the SDK.
    standin::StandInSdk::Options options{
        .folder = folder,
        .makeToken = [signKey](const std::string& userId) { return standin::MakeSdkToken(userId, signKey); },
        .deliver =
            [](const std::string& object, const std::string& method, const std::string& text) {
                // The platform answers on a later frame, never inside the call that asked.
                engine::PostToMainThread([object, method, text] { DeliverSdkMessage(object, method, text); });
            },
        .decidePayment =
            [notifier = platform->notifier.get()](const std::string& orderId, bool paid, std::function<void()> told) {
                // The notifier's result is dropped: `told` is called whether it reports true or
                // false.
                notifier->Tell(orderId, paid, [told = std::move(told)](bool) { told(); });
            },
        .country = Country(),
        .screen = platform->screen.get(),
        .recordRealName = [server](const std::string& token,
                                   const std::string& birthDate) -> std::optional<std::int32_t> {
            if (!server) {
                engine::LogWarning("sdk: real-name verification is kept by a server of its own");
                return std::nullopt;
            }
            return server->RecordRealName(token, birthDate);
        },
        .listing = standin::ListStoreProduct,
    };
    platform->sdk = std::make_unique<standin::StandInSdk>(std::move(options));
    // Failures are injected before the bridge gets the SDK, so they already hold for the game's
    // first call. If the text cannot be read, the exception leaves before anything is registered.
    platform->sdk->InjectFromText(failures);
    AndMgr::SetPlatform(std::make_shared<StandInPlatform>(*platform->sdk));
    return platform;
}

}  // namespace app
