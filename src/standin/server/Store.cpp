/*
 * Keeps accounts, tokens, records, notes, orders and queued pushes in one SQLite connection. The
 * constructor opens the file, sets the connection up and creates the tables. After that, each
 * operation prepares a short-lived Statement, binds its values, steps it and turns SQLite errors
 * into std::runtime_error. The operations take no lock and open no transaction themselves:
 * InTransaction holds the mutex and brackets them with Begin and Commit, or with Rollback when
 * something throws. Several results, such as the uid from AddAccount, are only right under that
 * lock.
 */
#include "standin/server/Store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace standin {
namespace {

// How long SQLite keeps retrying when another connection holds the file's lock before the call
// fails as busy, and so throws.
constexpr int kBusyMilliseconds = 5000;
// User ids are decimal texts on the wire; starting high keeps them all the same length for a long while.
constexpr std::int64_t kFirstUid = 100001;

// Run on each open, but IF NOT EXISTS leaves a table that is already there as it is: a column
// added here does not reach an existing file. The kind and state columns hold the numeric values
// of the enums, so renumbering an enum changes the meaning of stored rows.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(
  uid INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, password TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(
  digest TEXT PRIMARY KEY, uid INTEGER NOT NULL, kind INTEGER NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS records(
  uid INTEGER NOT NULL, name TEXT NOT NULL, text TEXT NOT NULL, PRIMARY KEY(uid, name));
CREATE TABLE IF NOT EXISTS notes(
  uid INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(uid, name));
CREATE TABLE IF NOT EXISTS orders(
  id TEXT PRIMARY KEY, uid INTEGER NOT NULL, kind INTEGER NOT NULL, goods INTEGER NOT NULL, mall INTEGER NOT NULL,
  price TEXT NOT NULL, content TEXT NOT NULL, state INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pushes(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL, contract INTEGER NOT NULL, order_id TEXT NOT NULL);
)";

/// One prepared statement, finalised with its scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // A failed prepare leaves the statement null, so nothing is lost although the destructor
        // does not run after a throw from here.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail();
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns read by Integer and Text count from 0. Returning
    // the statement allows the binds to be chained up to Step.
    Statement& Bind(int index, std::int64_t value) {
        if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail();
        return *this;
    }
    Statement& Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's view need not
        // outlive this call. The length is passed because a string_view need not end in a zero
        // byte.
        if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK) {
            Fail();
        }
        return *this;
    }
    /// True while there is a row.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        // Anything but a row or a normal end is an error, such as a broken UNIQUE constraint or a
        // lock that stayed busy. An INSERT, UPDATE or DELETE does its work in this one call and
        // returns false.
        if (result != SQLITE_DONE) Fail();
        return false;
    }
    std::int64_t Integer(int column) { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // The byte count is asked for after the text, since fetching the text may convert the
        // value and change its length. A NULL column reads as an empty string.
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : "";
    }

private:
    // The message belongs to the connection's latest failed call, so this must run before any
    // other call on the same connection.
    [[noreturn]] void Fail() { throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(db_)); }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Expects the columns in the order uid, name, password, which both FindAccount queries select.
std::optional<Account> ReadAccount(Statement& statement) {
    if (!statement.Step()) return std::nullopt;
    return Account{statement.Integer(0), statement.Text(1), statement.Text(2)};
}

}  // namespace

Store::Store(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle. Its message is copied first, because closing
        // the handle frees it; a null handle means SQLite could not even allocate one.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("store: cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
    Execute(kSchema);
    // Sets the AUTOINCREMENT counter to 100000, so the first account gets uid 100001. It must
    // follow the schema, which brings sqlite_sequence into being. On a later open the row exists
    // and nothing is inserted, so the count goes on from where it was.
    Statement seed(db_,
                   "INSERT OR IGNORE INTO sqlite_sequence(name, seq) SELECT 'accounts', ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM sqlite_sequence WHERE name = 'accounts')");
    seed.Bind(1, kFirstUid - 1).Step();
}

Store::~Store() {
    sqlite3_close(db_);
}

// Suits fixed SQL without parameters. Unlike Statement, which prepares a single statement,
// sqlite3_exec runs all statements in the text, as the schema needs.
void Store::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("store: " + message);
    }
}

void Store::Begin() {
    // IMMEDIATE takes the write lock at the start, so a transaction that first reads and then
    // writes cannot find another writer in its way halfway through.
    Execute("BEGIN IMMEDIATE");
}
void Store::Commit() {
    Execute("COMMIT");
}
void Store::Rollback() {
    // The result is ignored on purpose: this runs while another exception is being handled, and
    // throwing here would hide it. SQLite may also have ended the transaction by itself already.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<Account> Store::FindAccount(std::string_view accountName) {
    Statement statement(db_, "SELECT uid, name, password FROM accounts WHERE name = ?");
    statement.Bind(1, accountName);
    return ReadAccount(statement);
}

std::optional<Account> Store::FindAccount(std::int64_t uid) {
    Statement statement(db_, "SELECT uid, name, password FROM accounts WHERE uid = ?");
    statement.Bind(1, uid);
    return ReadAccount(statement);
}

std::int64_t Store::AddAccount(std::string_view accountName, std::string_view passwordDigest) {
    Statement statement(db_, "INSERT INTO accounts(name, password) VALUES(?, ?)");
    // A name that is already taken breaks the UNIQUE constraint, so Step throws.
    statement.Bind(1, accountName).Bind(2, passwordDigest).Step();
    // The uid column is the table's rowid. The value is the connection's last insert, so it is
    // this account's only while the store's lock keeps other inserts out.
    return sqlite3_last_insert_rowid(db_);
}

void Store::DeleteAccount(std::int64_t uid) {
    // The tables declare no reference to accounts, so nothing cascades: a new table with a uid
    // column needs its own line here. The deletes are separate statements and are only
    // all-or-nothing inside a transaction.
    for (const char* sql : {"DELETE FROM tokens WHERE uid = ?", "DELETE FROM records WHERE uid = ?",
                            "DELETE FROM notes WHERE uid = ?", "DELETE FROM orders WHERE uid = ?",
                            "DELETE FROM pushes WHERE uid = ?", "DELETE FROM accounts WHERE uid = ?"}) {
        Statement statement(db_, sql);
        statement.Bind(1, uid).Step();
    }
}

void Store::AddToken(std::string_view digest, std::int64_t uid, TokenKind kind, std::int64_t expires) {
    Statement statement(db_, "INSERT INTO tokens(digest, uid, kind, expires) VALUES(?, ?, ?, ?)");
    statement.Bind(1, digest).Bind(2, uid).Bind(3, static_cast<std::int64_t>(kind)).Bind(4, expires).Step();
}

std::optional<std::int64_t> Store::TokenOwner(std::string_view digest, TokenKind kind, std::int64_t now) {
    // A token is good strictly before its expiry: with expires 1000 it is found at 999 but not at
    // 1000, the moment from which DropExpiredTokens may delete it. The kind must match too, so a
    // refresh token does not pass as an access token.
    Statement statement(db_, "SELECT uid FROM tokens WHERE digest = ? AND kind = ? AND expires > ?");
    statement.Bind(1, digest).Bind(2, static_cast<std::int64_t>(kind)).Bind(3, now);
    if (!statement.Step()) return std::nullopt;
    return statement.Integer(0);
}

void Store::DropExpiredTokens(std::int64_t now) {
    Statement statement(db_, "DELETE FROM tokens WHERE expires <= ?");
    statement.Bind(1, now).Step();
}

std::map<std::string, std::string> Store::Records(std::int64_t uid) {
    Statement statement(db_, "SELECT name, text FROM records WHERE uid = ?");
    statement.Bind(1, uid);
    std::map<std::string, std::string> records;
    while (statement.Step()) records[statement.Text(0)] = statement.Text(1);
    return records;
}

void Store::PutRecord(std::int64_t uid, std::string_view name, std::string_view text) {
    Statement statement(db_,
                        "INSERT INTO records(uid, name, text) VALUES(?, ?, ?) "
                        "ON CONFLICT(uid, name) DO UPDATE SET text = excluded.text");
    statement.Bind(1, uid).Bind(2, name).Bind(3, text).Step();
}

std::optional<std::string> Store::Note(std::int64_t uid, std::string_view name) {
    Statement statement(db_, "SELECT value FROM notes WHERE uid = ? AND name = ?");
    statement.Bind(1, uid).Bind(2, name);
    if (!statement.Step()) return std::nullopt;
    return statement.Text(0);
}

void Store::PutNote(std::int64_t uid, std::string_view name, std::optional<std::string_view> value) {
    // No value means the note is removed, and removing one that does not exist is no error.
    if (!value) {
        Statement statement(db_, "DELETE FROM notes WHERE uid = ? AND name = ?");
        statement.Bind(1, uid).Bind(2, name).Step();
        return;
    }
    Statement statement(db_,
                        "INSERT INTO notes(uid, name, value) VALUES(?, ?, ?) "
                        "ON CONFLICT(uid, name) DO UPDATE SET value = excluded.value");
    statement.Bind(1, uid).Bind(2, name).Bind(3, *value).Step();
}

void Store::AddOrder(const PayOrder& order) {
    // A plain insert, so a second order with the same id throws instead of replacing the first.
    Statement statement(db_,
                        "INSERT INTO orders(id, uid, kind, goods, mall, price, content, state, created) "
                        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    statement.Bind(1, order.id)
        .Bind(2, order.uid)
        .Bind(3, order.kind)
        .Bind(4, order.goodsId)
        .Bind(5, order.mallId)
        .Bind(6, order.price)
        .Bind(7, order.content)
        .Bind(8, static_cast<std::int64_t>(order.state))
        .Bind(9, order.created)
        .Step();
}

std::optional<PayOrder> Store::FindOrder(std::string_view id) {
    Statement statement(db_,
                        "SELECT id, uid, kind, goods, mall, price, content, state, created FROM orders WHERE id = ?");
    statement.Bind(1, id);
    if (!statement.Step()) return std::nullopt;
    return PayOrder{.id = statement.Text(0),
                    .uid = statement.Integer(1),
                    .kind = static_cast<std::int32_t>(statement.Integer(2)),
                    .goodsId = static_cast<std::int32_t>(statement.Integer(3)),
                    .mallId = static_cast<std::int32_t>(statement.Integer(4)),
                    .price = statement.Text(5),
                    .content = statement.Text(6),
                    .state = static_cast<PayOrder::State>(statement.Integer(7)),
                    .created = statement.Integer(8)};
}

void Store::SetOrderState(std::string_view id, PayOrder::State state) {
    // The former state is not checked, and an unknown id changes no row without an error. A caller
    // that depends on either must look with FindOrder in the same transaction.
    Statement statement(db_, "UPDATE orders SET state = ? WHERE id = ?");
    statement.Bind(1, static_cast<std::int64_t>(state)).Bind(2, id).Step();
}

void Store::QueuePush(std::int64_t uid, std::int32_t contract, std::string_view orderId) {
    // AUTOINCREMENT gives out seq across all players and does not reuse numbers after deletes, so
    // one player's numbers rise but may have gaps.
    Statement statement(db_, "INSERT INTO pushes(uid, contract, order_id) VALUES(?, ?, ?)");
    statement.Bind(1, uid).Bind(2, contract).Bind(3, orderId).Step();
}

std::vector<QueuedPush> Store::PendingPushes(std::int64_t uid) {
    std::vector<QueuedPush> pushes;
    Statement statement(db_, "SELECT contract, order_id, seq FROM pushes WHERE uid = ? ORDER BY seq");
    statement.Bind(1, uid);
    while (statement.Step()) {
        pushes.push_back({static_cast<std::int32_t>(statement.Integer(0)), statement.Text(1), statement.Integer(2)});
    }
    return pushes;
}

void Store::DropPushes(std::int64_t uid, std::int64_t lastSeq) {
    // The bound keeps pushes queued after the caller read its list: if 4 and 5 were read and 6
    // came in meanwhile, dropping up to 5 leaves 6 waiting.
    Statement statement(db_, "DELETE FROM pushes WHERE uid = ? AND seq <= ?");
    statement.Bind(1, uid).Bind(2, lastSeq).Step();
}

}  // namespace standin
