#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

namespace standin {

/// The platform's side of a payment: it posts the player's word on an order to the game's pay server, wherever that
/// runs, signed with the platform key. The key is the platform's setting and is never written to a log.
class PaymentNotifier {
public:
    /// `payServer` is the pay server's scheme, host and port; `trustFile` its certificate; `now` the clock the
    /// notices are dated by.
    PaymentNotifier(std::string payServer, std::filesystem::path trustFile, std::string platformKey,
                    std::function<std::int64_t()> now);
    ~PaymentNotifier();
    PaymentNotifier(const PaymentNotifier&) = delete;
    PaymentNotifier& operator=(const PaymentNotifier&) = delete;

    /// Tells the pay server; `told` runs on the main thread once it answered, whatever it answered, and is given
    /// whether the server took the notice. Without a key nothing is sent and `told` runs at once with false.
    void Tell(const std::string& orderId, bool paid, std::function<void(bool taken)> told);

private:
    std::string url_;
    std::string key_;
    std::function<std::int64_t()> now_;
    std::unique_ptr<engine::HttpClient> client_;
};

}  // namespace standin
