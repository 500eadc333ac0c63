#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// How one business operation differs from the others on the common road: the texts its reply codes reject with,
/// whether and what it toasts, and whether its rejection is localised. Everything else (send, waiting overlay, token,
/// envelope, reading the body's code, applying a success) is the same for all and lives in
/// `MemberApiCnt::RequestOperation`.
struct BusinessOperation {
    /// A reply code and the text that goes with it.
    struct CodeText {
        std::int32_t code = 0;
        const char* text = nullptr;
    };
    enum class ToastRule {
        /// "Common_Error_1" for every failure.
        Common,
        /// No toast at all.
        None,
        /// "Common_Error_1" only for failures without a text of their own.
        UnlistedOnly,
        /// The operation's own toast keys by code, "Common_Error_1" for the rest.
        Own,
    };
    enum class Lookup {
        /// The rejection is the text itself.
        None,
        /// The rejection is the localised text for the codes in `localised`.
        Listed,
        /// The rejection is always the localised text, "Common_Error_1" included.
        All,
    };

    static constexpr float kToastSeconds = 3.0f;

    std::int32_t protocol = 0;
    /// False for the operations whose callers read the body's code themselves: the road then only sends and hands
    /// over the data text.
    bool judgesBody = true;
    std::vector<CodeText> errors;
    ToastRule toast = ToastRule::Common;
    std::vector<CodeText> ownToasts;
    Lookup lookup = Lookup::None;
    std::vector<std::int32_t> localised;
    /// Rejects with the reply's own Msg instead of a table text.
    bool rejectsWithMsg = false;

    /// The catalogued operation of a protocol number; one not catalogued takes the common rules.
    static BusinessOperation Of(std::int32_t protocol);
    /// An operation whose caller judges the body itself.
    static BusinessOperation Raw(std::int32_t protocol);

    /// The rejection of a reply with this non-zero code and message (before any localisation).
    std::string RejectionKey(std::int32_t code, const std::string& msg) const;
    bool LocalisesRejection(std::int32_t code) const;
    /// The localisation key to toast for a failure; `code` is absent when the request never got a body code.
    std::optional<std::string> ToastKey(std::optional<std::int32_t> code) const;
};
