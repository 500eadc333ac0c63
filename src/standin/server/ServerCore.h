#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/net/records/RecordText.h"
#include "standin/server/Store.h"
#include "standin/server/Tables.h"

namespace standin {

/// What the server answers to one HTTP request: a status, and a JSON body for status 200.
struct HttpAnswer {
    unsigned status = 200;
    std::string body;
};

/// Which of its three faces a request reached.
enum class Face { Business, Pay };

/// The codes of the business envelope. 0 is the game's own; the others say why a request was not run.
enum class EnvelopeCode : std::int32_t {
    Accepted = 0,
    Malformed = 1,
    BadSignature = 2,
    StaleTimestamp = 3,
    NotLoggedIn = 4,
    UnknownProtocol = 5,
    NotYetServed = 6,
    ServerFault = 7,
};

/// The secrets that game and server share.
struct SharedSecrets {
    /// The request-signing key, 17 printable characters.
    std::string signKey;
    /// The two characters before and the two after the platform user id in the password derived from it.
    std::string sdkAffixes;
    /// The key the platform signs its payment notices with; the game never holds it.
    std::string platformKey;
};

/// A player's record texts during one request: read once, changed in memory, written back only when the request
/// succeeds.
class Player {
public:
    Player(Store& store, std::int64_t uid);

    std::int64_t Uid() const { return uid_; }
    /// The stored record, or a default one when its text is empty.
    template <TextRecord T>
    T Get(std::string_view name) const {
        auto found = texts_.find(std::string(name));
        if (found == texts_.end()) return T{};
        return ReadRecordText<T>(found->second, TextRules{.exact = true}).value_or(T{});
    }
    /// Replaces a record and gives its new text.
    template <TextRecord T>
    std::string Put(std::string_view name, const T& record) {
        std::string text = WriteRecordText(record);
        texts_[std::string(name)] = text;
        changed_.push_back(std::string(name));
        return text;
    }
    /// Replaces a record by its text; the empty text is a record not made yet.
    void PutText(std::string_view name, std::string text);
    const std::string& Text(std::string_view name) const;
    /// Writes the changed records to the store.
    void Save();

private:
    Store& store_;
    std::int64_t uid_;
    std::map<std::string, std::string> texts_;
    std::vector<std::string> changed_;
};

/// A business operation's answer: the response record's code and its JSON.
struct OperationReply {
    std::int32_t code = 0;
    std::string json;
};

/// Everything an operation may read and change.
struct Operation {
    Store& store;
    const Tables& tables;
    Player& player;
    std::int64_t now;
};

/// The rules of the server, behind its sockets: accounts, the signed business road and the lobby's frames.
class ServerCore {
public:
    ServerCore(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder);

    const SharedSecrets& Secrets() const { return secrets_; }
    /// The server's clock in unix seconds: the system's, moved by MoveClock.
    std::int64_t Now() const;
    void MoveClock(std::int64_t seconds) { clockOffset_ += seconds; }
    /// Holds the clock at a moment, from then on moved only by further calls, not by MoveClock: a driver's clock.
    void SetTime(std::int64_t unixSeconds) {
        setTime_ = unixSeconds;
        clockSet_ = true;
    }
    /// The main-line level that players made from now on start at, for trying what opens later in the game.
    void SetNewPlayerLevel(std::int32_t level) { newPlayerLevel_ = std::max(1, level); }

    /// Serves one POST. `bearer` is the token of the Authorization header, when there is one.
    HttpAnswer Serve(Face face, std::string_view target, const std::optional<std::string>& bearer,
                     std::string_view body);

    /// One lobby connection's state.
    struct LobbySession {
        std::optional<std::int64_t> uid;
        /// The count of queued pushes over all players when this connection last looked for its own.
        std::optional<std::uint64_t> pushesSeen;
        /// The last push handed out for sending and not yet confirmed as written.
        std::optional<std::int64_t> unsentUpTo;
    };
    /// Answers one text frame of a lobby connection with the frames to send back.
    std::vector<std::string> Lobby(LobbySession& session, std::string_view frame);
    /// The pushes waiting for a logged-in lobby connection's player, as frames. They wait on until `PushesSent`
    /// confirms that the frames were written, so a connection that breaks while sending loses none.
    std::vector<std::string> LobbyPushes(LobbySession& session);
    /// The frames last handed out by `LobbyPushes` or `Lobby` were written to the socket.
    void PushesSent(LobbySession& session);

    enum class Payment { Granted, AlreadyGranted, Cancelled, NoSuchOrder };
    /// The platform's word that an order is paid: its goods are granted, once, and a push tells the player.
    Payment ConfirmPayment(std::string_view orderId);
    /// The platform's word that an order will not be paid; a later confirmation grants nothing.
    Payment CancelPayment(std::string_view orderId);
    /// An order as the server keeps it, for the platform to show its price.
    std::optional<PayOrder> FindOrder(std::string_view orderId);

    /// The platform's word that the account behind a login token passed real-name verification with this date of
    /// birth ("YYYYMMDD"); gives the age in whole years on the server clock, or nothing for an impossible date.
    std::optional<std::int32_t> RecordRealName(std::string_view unifiedToken, std::string_view birthDate);

    /// Window around the server clock within which a request's time stamp is accepted.
    static constexpr std::int64_t kTimestampWindowSeconds = 5 * 60;

private:
    HttpAnswer FrontInfo();
    HttpAnswer Login(std::string_view body);
    HttpAnswer SdkLogin(std::string_view body);
    HttpAnswer Refresh(std::string_view body);
    /// The account-verification service: the identity status of a login token's account.
    HttpAnswer AuthToken(std::string_view body);
    /// The minors' play-time service: minutes left in today's allowed hour.
    HttpAnswer PlayTime();
    /// The platform's notice that an order is paid or will not be; refused unless signed with the platform key.
    HttpAnswer TakePaymentNotice(std::string_view body);
    HttpAnswer ProcessBusiness(Face face, const std::optional<std::string>& bearer, std::string_view body);
    OperationReply RunPay(std::int32_t protocol, std::string_view data, Operation& operation, EnvelopeCode& refusal);
    std::vector<std::string> PushFrames(LobbySession& session, std::int64_t now);
    OperationReply Run(std::int32_t protocol, std::string_view data, Operation& operation, EnvelopeCode& refusal);
    /// Makes the account's tokens and fills the login reply's common members.
    template <class Reply>
    void IssueTokens(Reply& reply, std::int64_t uid, bool isNew);
    void CreatePlayer(std::int64_t uid);
    std::optional<std::int64_t> BearerOwner(const std::optional<std::string>& bearer);

    std::filesystem::path dataFolder_;
    Tables tables_;
    SharedSecrets secrets_;
    Store store_;
    std::atomic<std::int64_t> clockOffset_{0};
    std::atomic<std::int32_t> newPlayerLevel_{1};
    std::atomic<bool> clockSet_{false};
    std::atomic<std::int64_t> setTime_{0};
    /// Counts the pushes queued since the start, so that a quiet connection looks in the store only when one came.
    std::atomic<std::uint64_t> pushesQueued_{0};
};

/// The record names of a player's state, in the order of the player data reply.
inline constexpr const char* kRecordNames[] = {"ActivityTimeData",
                                               "CodexData",
                                               "DailyGiftPackData",
                                               "FlowerRankData",
                                               "HundredfoldCollectionData",
                                               "HundredTreasureData",
                                               "ItemData",
                                               "LevelData",
                                               "LimitTimeItemUseData",
                                               "MallData",
                                               "OperationPackageData",
                                               "PlayerCompetitionData",
                                               "RoleData",
                                               "StarProgressData",
                                               "SystemUnlockData",
                                               "GooseLevelData",
                                               "PublicData"};

/// Writes a date-time as ISO 8601 in UTC.
std::string IsoTime(std::int64_t unixSeconds);

/// Clears the goose record's day counts on the player's first look of a new day, and stores the record so.
void RefreshGooseDay(Operation& operation);

// The operations, one function each.
OperationReply GetPlayerData(Operation& operation, std::string_view data);
OperationReply TimeServerSync(Operation& operation, std::string_view data);
OperationReply StartLevel(Operation& operation, std::string_view data);
OperationReply LevelBuy(Operation& operation, std::string_view data);
OperationReply LevelUseItem(Operation& operation, std::string_view data);
OperationReply LevelResult(Operation& operation, std::string_view data);
OperationReply BuyAvatarInfo(Operation& operation, std::string_view data);
OperationReply ChangeAvatarInfo(Operation& operation, std::string_view data);
OperationReply ChangeNickName(Operation& operation, std::string_view data);
OperationReply PowerRecover(Operation& operation, std::string_view data);
OperationReply ReportPay(Operation& operation, std::string_view data);
OperationReply StartGooseLevel(Operation& operation, std::string_view data);
OperationReply GooseLevelBuy(Operation& operation, std::string_view data);
OperationReply GooseLevelUseItem(Operation& operation, std::string_view data);
OperationReply GooseLevelResult(Operation& operation, std::string_view data);
OperationReply CreatePayOrder(Operation& operation, std::string_view data);
OperationReply CreateAdvertOrder(Operation& operation, std::string_view data);
OperationReply ClaimAdvertReward(Operation& operation, std::string_view data);

/// Grants a paid shop order's goods and counts the purchase; what its packs and chests gave is kept for the push.
void GrantShopOrder(Player& player, const Tables& tables, Store& store, const PayOrder& order, std::int64_t now);
/// The body of the push that tells of a granted order, shop or offer, with the player's totals now.
std::string PushBody(const Player& player, Store& store, const PayOrder& order);
/// The body of the push that tells of a granted offer order.
std::string OfferPushBody(const Player& player, Store& store, const PayOrder& order);
/// The body of the push that tells of a granted shop order, with the player's totals now.
std::string ShopPushBody(const Player& player, Store& store, const PayOrder& order);

}  // namespace standin
