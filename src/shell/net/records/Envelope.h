#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fields/Json.h"

/// The envelope in which every business and pay request is posted: the protocol number, the request record's JSON,
/// its signature and the server-clock time stamp in decimal.
struct WebRequestData {
    std::int32_t Protocol = 0;
    std::string Data;
    std::string Sign;
    std::string Timestamp;

    ENGINE_FIELDS(Protocol, Data, Sign, Timestamp)
};

/// The envelope of every reply: code 0 when the request was accepted, and then the response record's JSON.
struct WebResponseData {
    std::int32_t Protocol = 0;
    std::int32_t Code = 0;
    std::string Msg;
    std::optional<std::string> Data;

    ENGINE_FIELDS(Protocol, Code, Msg, Data)
};

/// The start of every response record: 0 for success, else a code of the operation's own.
struct BaseMsgBodyResponse {
    std::int32_t Code = 0;
    std::string Msg;

    ENGINE_FIELDS(Code, Msg)
};

/// The 32 lower-case hexadecimal digits of the MD5 digest of some bytes.
std::string Md5Hex(std::string_view bytes);

/// The signature of a request: the digest of the protocol number in decimal, the data, the signing key and the time
/// stamp, joined with nothing between them. The key is a setting shared by game and server.
std::string SignRequest(std::int32_t protocol, std::string_view data, std::string_view key, std::string_view timestamp);

/// A signed envelope for a request record's JSON, at a server-clock time in unix seconds.
WebRequestData MakeWebRequest(std::int32_t protocol, std::string data, std::string_view key, std::int64_t timestamp);

/// A signed envelope for a request record.
template <engine::Record Request>
WebRequestData MakeWebRequest(std::int32_t protocol, const Request& request, std::string_view key,
                              std::int64_t timestamp) {
    return MakeWebRequest(protocol, engine::ToJson(request), key, timestamp);
}

/// Whether an envelope was signed with this key.
bool IsSignedWith(const WebRequestData& request, std::string_view key);

/// Reads a reply record as replies are read: members it does not know are ignored, members it lacks keep their
/// defaults. Throws engine::JsonError for a text that is not JSON or has a member of the wrong kind.
template <class Reply>
Reply ReadReply(std::string_view json) {
    return engine::FromJson<Reply>(json);
}
