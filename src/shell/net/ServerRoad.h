#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "engine/fields/Json.h"
#include "shell/ShellServices.h"
#include "shell/net/ServerError.h"

namespace Tandu::Game {

/// What sets one business operation apart on the common road: its protocol, and how each failing body code is told
/// to the player (a toast of a localisation key) and to the caller (the rejection text).
struct ServerOperation {
    struct Outcome {
        std::int32_t code = 0;
        std::string_view error;
        /// The toast key; none shows no toast.
        std::optional<std::string_view> toast;
    };

    std::int32_t protocol = 0;
    /// Codes with a text of their own.
    std::vector<Outcome> outcomes;
    /// Every other non-zero code.
    Outcome other{0, ServerError::Common_Error_1, ServerError::Common_Error_1};
    /// The reply's own message is the rejection text, whatever the code.
    bool rejectWithReplyMsg = false;

    const Outcome& For(std::int32_t code) const;
};

/// Shows the localised text of a key as a toast of three seconds.
void ToastKey(std::string_view key);

/// A local refusal before anything is sent: the optional toast, then a rejected promise with the text.
template <class T = void>
engine::Promise<T> Refuse(std::string_view error, std::optional<std::string_view> toast = std::nullopt) {
    if (toast) ToastKey(*toast);
    return engine::Promise<T>::Rejected(std::string(error));
}

/// The road of every business request: sends the request, reads the reply as `Response`, and on code 0 hands it to
/// `apply` and resolves; any other code toasts and rejects as the operation says. A transport failure rejects with
/// the transport's text, and so does a reply that cannot be read, or an `apply` that throws.
template <class Response, class Request>
engine::Promise<> SendOperation(const ServerOperation& operation, const Request& request,
                                std::function<void(const Response&)> apply) {
    engine::Promise<> done;
    ShellServices::RequestData(operation.protocol, engine::ToJson(request))
        .Then([done, operation, apply = std::move(apply)](const std::string& text) {
            const auto reply = engine::FromJson<Response>(text);
            if (reply.Code == 0) {
                if (apply) apply(reply);
                return done.Resolve();
            }
            const ServerOperation::Outcome& outcome = operation.For(reply.Code);
            if (outcome.toast) ToastKey(*outcome.toast);
            done.Reject(operation.rejectWithReplyMsg ? reply.Msg : std::string(outcome.error));
        })
        .Catch([done](std::exception_ptr error) {
            if (done.IsPending()) done.Reject(error);
        });
    return done;
}

}  // namespace Tandu::Game
