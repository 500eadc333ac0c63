#pragma once

#include <cstdint>
#include <string>

#include "engine/fields/Json.h"
#include "standin/server/ServerCore.h"

namespace standin {

/// An operation's answer from its response record.
template <class Reply>
OperationReply Answer(const Reply& reply) {
    return {reply.Code, engine::ToJson(reply)};
}

/// A refusal: a response record that carries only its code and message.
template <class Reply>
OperationReply Refuse(std::int32_t code, std::string message) {
    Reply reply;
    reply.Code = code;
    reply.Msg = std::move(message);
    return Answer(reply);
}

}  // namespace standin
