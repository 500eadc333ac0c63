// The platform's notices to the pay server: an order paid or not. Only the platform and this server hold the key
// they are signed with, so neither the game nor anyone else who reaches the pay server can have an order granted.
#include "shell/net/records/PaymentNotice.h"

#include <cstdlib>

#include "standin/server/ServerCore.h"

namespace standin {
namespace {

constexpr std::size_t kMaxOrderId = 64;

HttpAnswer Answered(ServerCore::Payment payment) {
    const char* state = "granted";
    switch (payment) {
        case ServerCore::Payment::Granted:
            break;
        case ServerCore::Payment::AlreadyGranted:
            state = "already granted";
            break;
        case ServerCore::Payment::Cancelled:
            state = "cancelled";
            break;
        case ServerCore::Payment::NoSuchOrder:
            return {404, "no such order"};
    }
    return {200, engine::Json::Object({{"Code", engine::Json(0)}, {"State", engine::Json(state)}}).Dump()};
}

}  // namespace

HttpAnswer ServerCore::TakePaymentNotice(std::string_view body) {
    const auto notice = engine::FromJson<PaymentNotice>(body);
    if (!notice.OrderID || notice.OrderID->empty() || notice.OrderID->size() > kMaxOrderId || !notice.Paid ||
        !notice.Time || !notice.Sign) {
        return {400, "a notice names an order, whether it is paid, its time and its signature"};
    }
    if (!IsSignedNotice(notice, secrets_.platformKey)) return {403, "the notice is not the platform's"};
    // A notice is good for as long as a business request is; one said long ago may not be said again.
    if (std::abs(*notice.Time - Now()) > kTimestampWindowSeconds) return {403, "the notice is stale"};
    return Answered(*notice.Paid ? ConfirmPayment(*notice.OrderID) : CancelPayment(*notice.OrderID));
}

}  // namespace standin
