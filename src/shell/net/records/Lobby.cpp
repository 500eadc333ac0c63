/*
 * Builds and checks the signature of lobby frames. Making and checking both go through
 * SignLobbyMessage, so the two sides cannot drift apart.
 */
#include "shell/net/records/Lobby.h"

#include "shell/net/records/Envelope.h"

std::string SignLobbyMessage(std::int32_t contractType, const std::optional<std::string>& body, std::string_view key,
                             std::int64_t timestamp) {
    std::string signed_ = std::to_string(contractType);
    // A body that is present but empty still adds its digest; only a missing one adds nothing.
    if (body) signed_ += Md5Hex(*body);
    signed_ += key;
    signed_ += std::to_string(timestamp);
    return Md5Hex(signed_);
}

MessageContract MakeLobbyMessage(std::optional<std::string> playerId, std::int32_t contractType,
                                 std::optional<std::string> body, std::string_view key, std::int64_t timestamp) {
    MessageContract message;
    message.PlayerID = std::move(playerId);
    message.ContractType = contractType;
    message.TimeStamp = timestamp;
    message.Body = std::move(body);
    // Signs message.Body rather than the parameter, which has been moved from by now.
    message.Sign = SignLobbyMessage(contractType, message.Body, key, timestamp);
    return message;
}

bool IsSignedWith(const MessageContract& message, std::string_view key) {
    return message.Sign == SignLobbyMessage(message.ContractType, message.Body, key, message.TimeStamp);
}
