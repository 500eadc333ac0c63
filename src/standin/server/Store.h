#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace standin {

/// An account as the server keeps it: the password only as a digest.
struct Account {
    std::int64_t uid = 0;
    std::string accountName;
    std::string passwordDigest;
};

/// An order on the pay server: what it sells, at the price and with the goods the tables gave when it was made.
struct PayOrder {
    enum State : std::int32_t { Unpaid = 0, Granted = 1, Cancelled = 2 };
    enum Kind : std::int32_t { kShop = 1, kAdvert = 2, kOffer = 3 };
    std::string id;
    std::int64_t uid = 0;
    std::int32_t kind = kShop;
    std::int32_t goodsId = 0;
    std::int32_t mallId = 0;
    std::string price;
    /// The goods as (item id, count) pairs, "id:count" joined by commas.
    std::string content;
    State state = Unpaid;
    std::int64_t created = 0;
};

/// A lobby push waiting for its player: the contract and the order it tells of.
struct QueuedPush {
    std::int32_t contract = 0;
    std::string orderId;
    /// Its place in the queue: later pushes have higher numbers.
    std::int64_t seq = 0;
};

/// The server's state in one SQLite file, in write-ahead mode with full syncs: a change is on disk before the
/// transaction that made it has ended, so a reply is sent only for what would survive a crash.
///
/// Requests are served one transaction at a time; the store's lock is that transaction.
class Store {
public:
    explicit Store(const std::filesystem::path& file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Runs `work` inside one transaction, committed when it returns and rolled back when it throws.
    template <class Work>
    auto InTransaction(Work&& work) {
        std::lock_guard lock(mutex_);
        Begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Commit();
            } else {
                auto result = work();
                Commit();
                return result;
            }
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // The rest is to be called inside InTransaction.
    std::optional<Account> FindAccount(std::string_view accountName);
    std::optional<Account> FindAccount(std::int64_t uid);
    std::int64_t AddAccount(std::string_view accountName, std::string_view passwordDigest);
    /// Removes the account with its tokens and records.
    void DeleteAccount(std::int64_t uid);

    enum class TokenKind { Access = 0, Refresh = 1 };
    /// Tokens are kept only as digests.
    void AddToken(std::string_view digest, std::int64_t uid, TokenKind kind, std::int64_t expires);
    /// The owner of a token that has not expired at `now`.
    std::optional<std::int64_t> TokenOwner(std::string_view digest, TokenKind kind, std::int64_t now);
    void DropExpiredTokens(std::int64_t now);

    /// A player's record texts by record name.
    std::map<std::string, std::string> Records(std::int64_t uid);
    void PutRecord(std::int64_t uid, std::string_view name, std::string_view text);

    /// A value of the server's own about a player that the game never sees, such as an open level start.
    std::optional<std::string> Note(std::int64_t uid, std::string_view name);
    void PutNote(std::int64_t uid, std::string_view name, std::optional<std::string_view> value);

    void AddOrder(const PayOrder& order);
    std::optional<PayOrder> FindOrder(std::string_view id);
    void SetOrderState(std::string_view id, PayOrder::State state);
    void QueuePush(std::int64_t uid, std::int32_t contract, std::string_view orderId);
    /// The player's waiting pushes, oldest first. They keep waiting until `DropPushes` says they were delivered.
    std::vector<QueuedPush> PendingPushes(std::int64_t uid);
    /// Forgets the player's pushes up to and including `lastSeq`, once they have gone out.
    void DropPushes(std::int64_t uid, std::int64_t lastSeq);

private:
    void Execute(const char* sql);
    void Begin();
    void Commit();
    void Rollback();

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace standin
