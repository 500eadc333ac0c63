#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/net/records/Envelope.h"
#include "shell/net/records/Price.h"

/// Asks whether a minor may pay this amount.
struct ReportPayRequest {
    Price Amount;
    std::int32_t Age = 0;

    ENGINE_FIELDS(Amount, Age)
};

/// The answer to a payment check.
struct ReportPayResponse : BaseMsgBodyResponse {};

/// Creates an order for a rewarded advert on the pay server.
struct AdPayCreatederRequest {
    std::int32_t GoodsID = 0;
    std::optional<std::string> Uid;
    std::int32_t Sid = 0;
    std::int32_t Gid = 0;
    std::int32_t ChannelID = 0;
    std::int32_t Ad_Type = 0;

    ENGINE_FIELDS(GoodsID, Uid, Sid, Gid, ChannelID, Ad_Type)
};

/// The advert order.
struct AdPayCreatederResponse : BaseMsgBodyResponse {
    std::optional<std::string> OrderID;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, OrderID)
};

/// Claims an advert's reward; the wire keeps the misspelt name.
struct AdGetRewardRepuest {
    std::optional<std::string> OrderID;

    ENGINE_FIELDS(OrderID)
};

/// The state of an advert's reward.
struct AdGetRewardResponse : BaseMsgBodyResponse {
    std::int32_t Stat = 0;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, Stat)
};

/// Creates an order for a payment through the platform.
struct KzrPayCreatederRequest {
    std::int32_t GoodsID = 0;
    std::int32_t GameId = 0;
    std::int32_t ServerId = 0;
    std::optional<std::string> RoleId;
    std::int32_t ChannelID = 0;
    std::int32_t Pay_Type = 0;

    ENGINE_FIELDS(GoodsID, GameId, ServerId, RoleId, ChannelID, Pay_Type)
};

/// The payment order.
struct KzrPayCreatederResponse : BaseMsgBodyResponse {
    std::optional<std::string> OrderID;
    std::optional<std::string> NotifyUrl;
    std::optional<std::string> GoodName;

    ENGINE_DERIVED_FIELDS(BaseMsgBodyResponse, OrderID, NotifyUrl, GoodName)
};
