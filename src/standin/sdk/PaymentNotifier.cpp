#include "standin/sdk/PaymentNotifier.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "shell/net/records/PaymentNotice.h"

namespace standin {

PaymentNotifier::PaymentNotifier(std::string payServer, std::filesystem::path trustFile, std::string platformKey,
                                 std::function<std::int64_t()> now)
    : url_(std::move(payServer) + std::string(kPaymentNoticePath)),
      key_(std::move(platformKey)),
      now_(std::move(now)),
      client_(std::make_unique<engine::HttpClient>(engine::HttpOptions{.caFile = std::move(trustFile)})) {}

PaymentNotifier::~PaymentNotifier() = default;

void PaymentNotifier::Tell(const std::string& orderId, bool paid, std::function<void(bool taken)> told) {
    if (key_.empty()) {
        engine::LogWarning(
            "sdk: the platform key TANDU_PLATFORM_KEY is not set; the pay server does not hear of "
            "order {}",
            orderId);
        return told(false);
    }
    const std::string body = engine::ToJson(MakePaymentNotice(orderId, paid, now_(), key_));
    client_->Post(url_, body, {{"Content-Type", "application/json; charset=utf-8"}},
                  [orderId, told = std::move(told)](const engine::HttpResponse& response) {
                      const bool taken = response.Succeeded();
                      if (!taken) {
                          engine::LogWarning("sdk: the pay server did not take the notice of order {}: {} {}", orderId,
                                             response.status, response.error.empty() ? response.body : response.error);
                      }
                      told(taken);
                  });
}

}  // namespace standin
