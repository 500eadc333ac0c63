/*
 * Answers the game over HTTP and over the lobby connection, with player state kept in one store. A
 * login issues tokens; a business request is then checked, tied to its token's owner and run as
 * one operation in a transaction that is kept only if the operation succeeds. Operations work on a
 * Player, a copy of the player's records that reaches the store through Save. A confirmed payment
 * grants its goods and queues a push, which the player's lobby session sends. PushesSent must
 * follow the sending, since it is what removes those pushes from the store.
 */
#include "standin/server/ServerCore.h"
#include "standin/server/Events.h"

#include <openssl/hmac.h>

#include <chrono>
#include <ctime>

#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/AuthMessages.h"
#include "shell/net/records/CodexData.h"
#include "shell/net/records/DailyGiftPackData.h"
#include "shell/net/records/FlowerRankData.h"
#include "shell/net/records/GooseLevelData.h"
#include "shell/net/records/HundredTreasureData.h"
#include "shell/net/records/HundredfoldCollectionData.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/LevelData.h"
#include "shell/net/records/LimitTimeItemUseData.h"
#include "shell/net/records/Lobby.h"
#include "shell/net/records/LoginMessages.h"
#include "shell/net/records/MallData.h"
#include "shell/net/records/OperationPackageData.h"
#include "shell/net/records/PlayerCompetitionData.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/PublicData.h"
#include "shell/net/records/RoleData.h"
#include "shell/net/records/StarProgressData.h"
#include "shell/net/records/SystemUnlockData.h"
#include "shell/net/records/WebApiProtocol.h"
#include "standin/server/Cards.h"
#include "standin/server/Offers.h"
#include "standin/server/Secrets.h"
#include "standin/server/StandInServer.h"

namespace standin {
namespace {

// SharedSecret insists on this length, so changing it makes an existing sign.key fail at the next
// start.
constexpr std::size_t kSignKeyLength = 17;
// SdkPassword puts two of these characters before the user id and two after it.
constexpr std::size_t kAffixesLength = 4;
// An access token lasts two hours; after that the game can trade its refresh token, good for 30
// days, for another through Refresh.
constexpr std::int64_t kTokenSeconds = 2 * 60 * 60;
constexpr std::int64_t kRefreshSeconds = 30 * 24 * 60 * 60;
// Written as hex, so a token is 64 characters long.
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMaxAccountName = 64;
constexpr std::size_t kMaxPassword = 128;

// Login codes, as the platform's account service numbers them.
constexpr std::int32_t kMissingParameter = 1018;
constexpr std::int32_t kTokenInvalid = 1055;
constexpr std::int32_t kWrongPassword = 1044;

// Refusals of logins and operations also go out as HTTP 200, with the reason in the record's own
// Code; BadRequest is for bodies that cannot be read.
HttpAnswer Json(const auto& record) {
    return {200, engine::ToJson(record)};
}

HttpAnswer BadRequest(std::string message) {
    return {400, std::move(message)};
}

WebResponseData Refused(std::int32_t protocol, EnvelopeCode code, std::string message) {
    return {.Protocol = protocol, .Code = static_cast<std::int32_t>(code), .Msg = std::move(message), .Data = {}};
}

// ProcessBusiness uses this list in both directions: what is on it is served at the pay face
// alone, and what is not is served at the business face alone.
bool IsPayProtocol(std::int32_t protocol) {
    return protocol == WebApiProtocol::DORV_GetAdOrder || protocol == WebApiProtocol::DORV_AdGetReward ||
           protocol == WebApiProtocol::DORV_GetKzrPAYOrder;
}

// Takes digits only: a sign, a space or an empty text gives nullopt, which ProcessBusiness answers
// as a stale time stamp.
std::optional<std::int64_t> ParseTimestamp(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

/// The text of a record as it starts; a record whose empty form has no text, such as a list that needs an item,
/// starts as the empty text, which the game reads as a record not made yet.
template <TextRecord T>
std::string StartText(const T& record = T{}) {
    try {
        return WriteRecordText(record);
    } catch (const RecordTextError&) {
        return "";
    }
}

}  // namespace

std::string IsoTime(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    // gmtime_r fills this local struct, so calls from several threads do not share a buffer as
    // they would with gmtime.
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// An HMAC-SHA256 of the user id under the sign key, as 64 hex digits. It holds no time and no
// random part, so SdkLogin can check a token by making it again, and a new sign key ends the old
// tokens.
std::string MakeSdkToken(std::string_view userId, std::string_view signKey) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const std::string message = "sdk-login:" + std::string(userId);
    HMAC(EVP_sha256(), signKey.data(), static_cast<int>(signKey.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &size);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text.push_back(kDigits[digest[i] >> 4]);
        text.push_back(kDigits[digest[i] & 0xf]);
    }
    return text;
}

// With the affixes abcd and the user id 42, the digest is taken over ab42cd. The game derives the
// same password by itself, so the order of the parts must not change.
std::string SdkPassword(std::string_view userId, std::string_view affixes) {
    return Md5Hex(std::string(affixes.substr(0, 2)) + std::string(userId) + std::string(affixes.substr(2, 2)));
}

// Reads the player's records at once; later reads use this copy and do not see what others write
// meanwhile. Code that changes a player therefore makes the Player inside the transaction that
// also saves it.
Player::Player(Store& store, std::int64_t uid) : store_(store), uid_(uid), texts_(store.Records(uid)) {}

const std::string& Player::Text(std::string_view name) const {
    // The function returns a reference, so a missing record needs an empty text that outlives the
    // call.
    static const std::string kEmpty;
    auto found = texts_.find(std::string(name));
    return found == texts_.end() ? kEmpty : found->second;
}

// Changes the copy alone; the store gets it at Save. A name put twice is listed twice, and both
// writes then carry the latest text.
void Player::PutText(std::string_view name, std::string text) {
    texts_[std::string(name)] = std::move(text);
    changed_.push_back(std::string(name));
}

void Player::Save() {
    for (const std::string& name : changed_) store_.PutRecord(uid_, name, texts_.at(name));
    // With the list cleared, a second Save writes nothing unless something was put in between.
    changed_.clear();
}

// A secret of the wrong length or a file that cannot be read throws out of the constructor, so the
// server does not start.
ServerCore::ServerCore(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder)
    : dataFolder_(dataFolder),
      tables_(Tables::Load(contentFolder)),
      secrets_{SharedSecret("TANDU_SIGN_KEY", dataFolder / "sign.key", kSignKeyLength),
               SharedSecret("TANDU_SDK_AFFIXES", dataFolder / "sdk-affixes", kAffixesLength)},
      store_(dataFolder / "server.sqlite") {}

// Token expiry, time windows and recorded times all read the clock here, so a change of
// clockOffset_ moves them together.
std::int64_t ServerCore::Now() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + clockOffset_.load();
}

HttpAnswer ServerCore::Serve(Face face, std::string_view target, const std::optional<std::string>& bearer,
                             std::string_view body) {
    // The query is cut off before paths are compared: /FrontInfo/GetInfo?v=1 matches as
    // /FrontInfo/GetInfo. Without a question mark find gives npos and the whole text stays.
    const std::string_view path = target.substr(0, target.find('?'));
    try {
        // These first two paths are served on both faces; the login and verification paths below
        // exist on the business face alone and end in 404 at the other.
        if (path == "/FrontInfo/GetInfo") return FrontInfo();
        if (path == "/WebApi/ProcessBusiness") return ProcessBusiness(face, bearer, body);
        if (face == Face::Business) {
            if (path == "/Login/login") return Login(body);
            if (path == "/Login/SDKLogin") return SdkLogin(body);
            if (path == "/Login/RefreshToken") return Refresh(body);
            if (path == kAuthTokenPath) return AuthToken(body);
            if (path == kPlayTimePath) return PlayTime();
        }
        return {404, "no such path"};
    } catch (const engine::JsonError& error) {
        // JSON errors that a handler does not catch itself end here as HTTP 400; exceptions of
        // other types go on to the caller.
        return BadRequest(std::string("malformed request: ") + error.what());
    }
}

HttpAnswer ServerCore::FrontInfo() {
    // Empty hosts: the game keeps the addresses it was started with.
    return Json(IFrontInfoResponse{
        .ClientIP = "", .ServerTime = std::to_string(Now()), .webHost = "", .payHost = "", .wssHost = ""});
}

// Runs inside the transaction of Login or SdkLogin. The raw tokens go only into the reply while
// the store gets their digests, so a lost token cannot be read back, only replaced by a new login.
template <class Reply>
void ServerCore::IssueTokens(Reply& reply, std::int64_t uid, bool isNew) {
    // One reading of the clock serves both lifetimes, so the expiry told to the game matches the
    // stored one.
    const std::int64_t now = Now();
    const std::string token = RandomHex(kTokenBytes);
    const std::string refresh = RandomHex(kTokenBytes);
    // Old tokens are cleared as new ones are made, so no separate clean-up has to run.
    store_.DropExpiredTokens(now);
    store_.AddToken(Sha256Hex(token), uid, Store::TokenKind::Access, now + kTokenSeconds);
    store_.AddToken(Sha256Hex(refresh), uid, Store::TokenKind::Refresh, now + kRefreshSeconds);
    const RoleData role = Player(store_, uid).Get<RoleData>("RoleData");
    reply.Uid = std::to_string(uid);
    reply.RoleId = std::to_string(uid);
    reply.RoleName = role.NickName.value_or("");
    reply.Token = token;
    reply.Expiration = IsoTime(now + kTokenSeconds);
    reply.RefreshToken = refresh;
    reply.RefreshExpiration = IsoTime(now + kRefreshSeconds);
    reply.NewFlag = isNew ? 1 : 0;
    reply.RoleInfo = "";
}

HttpAnswer ServerCore::Login(std::string_view body) {
    const auto request = ReadReply<LoginRequest>(body);
    LoginResponse reply;
    // Names that begin with sdk: belong to the accounts SdkLogin makes, so a plain login can
    // neither open nor create one. Lengths are limited here, before any password is stretched.
    if (!request.AccountName || !request.Password || request.AccountName->empty() || request.Password->empty() ||
        request.AccountName->size() > kMaxAccountName || request.Password->size() > kMaxPassword ||
        request.AccountName->starts_with("sdk:")) {
        reply.Code = kMissingParameter;
        reply.Msg = "an account name and a password are needed";
        return Json(reply);
    }
    // Account, records and tokens are made in one transaction, so a failure midway does not leave
    // an account without its records.
    store_.InTransaction([&] {
        std::optional<Account> account = store_.FindAccount(*request.AccountName);
        // Only a known name with another password is refused. An unknown name is registered with
        // the password given, and NewFlag tells the game so.
        if (account && !CheckPassword(*request.Password, account->passwordDigest)) {
            reply.Code = kWrongPassword;
            reply.Msg = "the account name or the password is wrong";
            // Leaves the lambda only; the reply with its code is still sent below.
            return;
        }
        const bool isNew = !account;
        const std::int64_t uid =
            account ? account->uid : store_.AddAccount(*request.AccountName, HashPassword(*request.Password));
        // Has to come before IssueTokens, which reads the nickname from the stored RoleData.
        if (isNew) CreatePlayer(uid);
        IssueTokens(reply, uid, isNew);
    });
    return Json(reply);
}

HttpAnswer ServerCore::SdkLogin(std::string_view body) {
    const auto request = ReadReply<SDKLoginRequest>(body);
    SDKLoginResponse reply;
    if (!request.SDKUid || !request.SDKToken || request.SDKUid->empty() || request.SDKUid->size() > kMaxAccountName) {
        reply.Code = kMissingParameter;
        reply.Msg = "a platform user id and token are needed";
        return Json(reply);
    }
    if (*request.SDKToken != MakeSdkToken(*request.SDKUid, secrets_.signKey)) {
        reply.Code = kTokenInvalid;
        reply.Msg = "the platform token is not valid";
        return Json(reply);
    }
    // The lobby checks the password that the game derives from the platform user id.
    const std::string password = SdkPassword(*request.SDKUid, secrets_.sdkAffixes);
    // The prefix keeps platform ids apart from typed names: platform user 42 owns the account
    // sdk:42, while 42 stays free for a plain login.
    const std::string accountName = "sdk:" + *request.SDKUid;
    store_.InTransaction([&] {
        std::optional<Account> account = store_.FindAccount(accountName);
        const bool isNew = !account;
        // An existing account is not compared with the password, as the token checked above stands
        // for it. The lobby does compare it with the digest stored here, so new affixes would no
        // longer fit the accounts made under the old ones.
        const std::int64_t uid = account ? account->uid : store_.AddAccount(accountName, HashPassword(password));
        if (isNew) CreatePlayer(uid);
        IssueTokens(reply, uid, isNew);
        reply.FBBindId = "";
    });
    return Json(reply);
}

// Issues a new access token and no new refresh token, so the 30 days still count from the login
// and the player must then log in again.
HttpAnswer ServerCore::Refresh(std::string_view body) {
    const auto request = ReadReply<RefreshTokenRequest>(body);
    RefreshTokenResponse reply;
    store_.InTransaction([&] {
        const std::int64_t now = Now();
        // The kind goes into the lookup with the digest, so that an access token cannot stand in
        // for a refresh token. A request without a token gets the same answer as one with an
        // unknown token.
        const std::optional<std::int64_t> uid =
            request.RefreshToken ? store_.TokenOwner(Sha256Hex(*request.RefreshToken), Store::TokenKind::Refresh, now)
                                 : std::nullopt;
        if (!uid) {
            reply.Code = kTokenInvalid;
            reply.Msg = "the refresh token is not valid";
            return;
        }
        const std::string token = RandomHex(kTokenBytes);
        store_.AddToken(Sha256Hex(token), *uid, Store::TokenKind::Access, now + kTokenSeconds);
        reply.Token = token;
        reply.Expiration = IsoTime(now + kTokenSeconds);
    });
    return Json(reply);
}

// Fills the records of a new account and saves them together at the end. It opens no transaction
// itself, so the caller's has to cover both the account and this.
void ServerCore::CreatePlayer(std::int64_t uid) {
    const std::int64_t now = Now();
    Player player(store_, uid);
    const ServerSettings& settings = tables_.settings;

    ItemDatas items;
    for (const std::vector<std::int32_t>& pair : settings.starterItems) {
        // An entry that is not an (item id, count) pair is passed over. When two entries name one
        // item the later count replaces the earlier; they do not add up.
        if (pair.size() != 2) continue;
        items.ItemDataDic[pair[0]] = ItemData{.ItemCount = pair[1], .ItemId = pair[0]};
    }
    player.Put("ItemData", items);

    LevelData level;
    // The configured start is capped at the last level of the tables: 50 with 30 levels starts at
    // 30. A last level of 0 is taken as 1.
    level.CurLevel = std::min(newPlayerLevel_.load(), std::max(1, tables_.LastLevel()));
    player.Put("LevelData", level);

    RoleData role;
    // With an empty table the id 1 stands in, so neither list is empty and the front() calls below
    // have an element to read.
    role.AllAvatar = {tables_.avatars.empty() ? 1 : tables_.avatars.front().ID};
    role.AllAvatarBoxs = {tables_.frames.empty() ? 1 : tables_.frames.front().ID};
    role.CurAvatar = role.AllAvatar.front();
    role.CurAvatarBox = role.AllAvatarBoxs.front();
    role.NickName = "Player" + std::to_string(uid);
    role.LastLoginTime = now;
    role.LoginCount = 1;
    role.PlayDays = 1;
    player.Put("RoleData", role);

    SystemUnlockData unlocks;
    // What opens at the level a new player starts on is open from the start: the main line itself among it.
    constexpr int kUnlockByLevel = 1;
    for (const auto& row : tables_.unlocks) {
        // A level row with the value 5 is open for a start at level 5 and closed at level 4. Rows
        // of another type start closed whatever their value, and closed systems are listed too.
        const bool open = row.UnlockType == kUnlockByLevel && row.UnlockValue <= level.CurLevel;
        unlocks.SystemUnlockList.push_back({.IsUnlock = open, .SystemId = row.ID});
    }
    player.PutText("SystemUnlockData", StartText(unlocks));

    // The rest start as their owners' empty records.
    player.PutText("ActivityTimeData", StartText<ActivityTimeData>());
    // The codex is the one record here that is built from the tables.
    player.PutText("CodexData", StartText(cards::NewCodex(tables_)));
    player.PutText("DailyGiftPackData", StartText<DailyGiftPackData>());
    player.PutText("FlowerRankData", StartText<FlowerRankData>());
    player.PutText("HundredfoldCollectionData", StartText<HundredfoldCollectionData>());
    player.PutText("HundredTreasureData", StartText<HundredTreasureData>());
    player.PutText("LimitTimeItemUseData", StartText<LimitTimeItemUseData>());
    player.PutText("MallData", StartText<MallData>());
    player.PutText("OperationPackageData", StartText<OperationPackageData>());
    player.PutText("PlayerCompetitionData", StartText<PlayerCompetitionData>());
    player.PutText("StarProgressData", StartText<StarProgressData>());
    // Both goose grades start on their first level, which the game names when it starts one.
    GooseLevelData goose;
    // Set by hand, as StartText writes the record's fields just as they stand.
    goose.NormalModelData.CurLevel = 1;
    goose.DifficultyModelData.CurLevel = 1;
    player.PutText("GooseLevelData", StartText(goose));
    player.PutText("PublicData", StartText<PublicData>());
    // Until this call the records exist only in the copy, and IssueTokens, which loads its own
    // Player, would not find them.
    player.Save();
}

// A missing or empty bearer ends here without a look at the store. Otherwise the lookup goes by
// digest, the form in which IssueTokens stored the token.
std::optional<std::int64_t> ServerCore::BearerOwner(const std::optional<std::string>& bearer) {
    if (!bearer || bearer->empty()) return std::nullopt;
    return store_.TokenOwner(Sha256Hex(*bearer), Store::TokenKind::Access, Now());
}

// Checks run from the outside in: signature, time, protocol and face, and only then the login, so
// the first refusals need no store access. A body that is not a readable envelope throws and is
// answered by Serve.
HttpAnswer ServerCore::ProcessBusiness(Face face, const std::optional<std::string>& bearer, std::string_view body) {
    const auto request = engine::FromJson<WebRequestData>(body);
    const std::int32_t protocol = request.Protocol;
    if (!IsSignedWith(request, secrets_.signKey)) {
        return Json(Refused(protocol, EnvelopeCode::BadSignature, "the signature does not match"));
    }
    const std::optional<std::int64_t> stamp = ParseTimestamp(request.Timestamp);
    // The window reaches both ways and its two ends still pass, so a game clock a little ahead is
    // accepted like one a little behind.
    if (!stamp || *stamp < Now() - kTimestampWindowSeconds || *stamp > Now() + kTimestampWindowSeconds) {
        return Json(Refused(protocol, EnvelopeCode::StaleTimestamp, "the time stamp is outside the server's window"));
    }
    // The mall's purchase would hand out goods that nobody paid for; purchases go through a pay order.
    if (protocol == WebApiProtocol::DORV_MallBuy) {
        return Json(Refused(protocol, EnvelopeCode::UnknownProtocol, "purchases are made through a pay order"));
    }
    // Refuses both mismatches in one test: a pay protocol at the business face and a business
    // protocol at the pay face.
    if ((face == Face::Pay) != IsPayProtocol(protocol)) {
        return Json(Refused(protocol, EnvelopeCode::UnknownProtocol, "this server does not serve this protocol"));
    }
    // A refusal is thrown out of the transaction, so that it rolls back whatever the operation began.
    struct Refusal {
        HttpAnswer answer;
    };
    try {
        return store_.InTransaction([&]() -> HttpAnswer {
            // The token is looked up inside the transaction, together with the records read for
            // its owner. This refusal is returned rather than thrown, since nothing has been
            // written yet.
            const std::optional<std::int64_t> uid = BearerOwner(bearer);
            if (!uid) return Json(Refused(protocol, EnvelopeCode::NotLoggedIn, "no valid login token"));
            Player player(store_, *uid);
            // The time is taken once, so the operation is handed a single moment for all it does.
            Operation operation{store_, tables_, player, Now()};
            // Set only when no operation serves the protocol. An operation that refuses says so in
            // reply.code instead, and the two are handled apart below.
            EnvelopeCode refusal = EnvelopeCode::Accepted;
            OperationReply reply;
            try {
                reply = face == Face::Pay ? RunPay(protocol, request.Data, operation, refusal)
                                          : Run(protocol, request.Data, operation, refusal);
            } catch (const engine::JsonError& error) {
                throw Refusal{
                    Json(Refused(protocol, EnvelopeCode::Malformed, std::string("malformed data: ") + error.what()))};
            } catch (const RecordTextError& error) {
                // Record texts are the server's own, so trouble with them is reported as a server
                // fault and not as malformed data.
                throw Refusal{Json(Refused(protocol, EnvelopeCode::ServerFault, error.what()))};
            }
            if (refusal != EnvelopeCode::Accepted) {
                throw Refusal{Json(Refused(protocol, refusal, "this protocol is not served"))};
            }
            // The envelope's Code is 0 even when the operation refused; the operation's own code
            // then lies inside Data.
            const HttpAnswer answer =
                Json(WebResponseData{.Protocol = protocol, .Code = 0, .Msg = "", .Data = reply.json});
            // An operation that refuses with a code of its own changes nothing.
            if (reply.code != 0) throw Refusal{answer};
            // Reached only when the operation succeeded. Without it the changes would stay in the
            // copy and be lost, though the reply reports them as done.
            player.Save();
            return answer;
        });
    } catch (const Refusal& refusal) {
        // The transaction has already been left by the exception; all that remains is to send the
        // answer it carried.
        return refusal.answer;
    }
}

// Picks the operation and leaves saving to ProcessBusiness. An operation's own failure must come
// back as a non-zero code in its reply, or its changes are kept.
OperationReply ServerCore::Run(std::int32_t protocol, std::string_view data, Operation& operation,
                               EnvelopeCode& refusal) {
    using P = WebApiProtocol;
    switch (protocol) {
        case P::DORV_GetPlayerData:
            return GetPlayerData(operation, data);
        case P::DORV_TimeServerSync:
            return TimeServerSync(operation, data);
        case P::DORV_DelAccount: {
            const auto request = engine::FromJson<DeleteAccoutRequest>(data);
            DeleteAccoutResponse reply;
            // The player comes from the bearer token and the Uid from the request, so naming
            // another player's account gets code 3 and deletes nothing.
            if (request.Uid != operation.player.Uid()) {
                reply.Code = 3;
                reply.Msg = "an account can only delete itself";
            } else {
                // This branch puts no text into the Player, so the Save that follows writes
                // nothing. A PutText added here would write records for an account just deleted.
                operation.store.DeleteAccount(request.Uid);
            }
            return {reply.Code, engine::ToJson(reply)};
        }
        case P::DORV_StartLevel:
            return StartLevel(operation, data);
        case P::DORV_LevelBuy:
            return LevelBuy(operation, data);
        case P::DORV_LevelUseItem:
            return LevelUseItem(operation, data);
        case P::DORV_LevelResult:
            return LevelResult(operation, data);
        case P::DORV_BuyAvatarInfo:
            return BuyAvatarInfo(operation, data);
        case P::DORV_ChangeAvatarInfo:
            return ChangeAvatarInfo(operation, data);
        case P::DORV_ChangeNickName:
            return ChangeNickName(operation, data);
        case P::DORV_PowerRecover:
            return PowerRecover(operation, data);
        case P::DORV_ReportPay:
            return ReportPay(operation, data);
        case P::DORV_StartGooseLevel:
            return StartGooseLevel(operation, data);
        case P::DORV_GooseLevelBuy:
            return GooseLevelBuy(operation, data);
        case P::DORV_GooseLevelUseItem:
            return GooseLevelUseItem(operation, data);
        case P::DORV_GooseLevelWinResult:
            return GooseLevelResult(operation, data);
        case P::DORV_BuyOperationPackage:
            return BuyOperationPackage(operation, data);
        case P::DORV_GetDailyGiftPackReward:
            return GetDailyGiftPackReward(operation, data);
        case P::DORV_UpdateStarProgress:
            return UpdateStarProgress(operation, data);
        case P::DORV_GetFlowerRankDetails:
            return GetFlowerRankDetails(operation, data);
        case P::DORV_GetFlowerRankReward:
            return GetFlowerRankReward(operation, data);
        case P::DORV_FlowerRankStart:
            return FlowerRankStart(operation, data);
        case P::DORV_GetHundredfoldCollectionDetails:
            return GetHundredfoldCollectionDetails(operation, data);
        case P::DORV_GetHundredfoldCollectionProgressReward:
            return GetHundredfoldCollectionProgressReward(operation, data);
        case P::DORV_GetHundredfoldCollectionReward:
            return GetHundredfoldCollectionReward(operation, data);
        case P::DORV_HundredfoldCollectionStart:
            return HundredfoldCollectionStart(operation, data);
        case P::DORV_HundredTreasureStart:
            return HundredTreasureStart(operation, data);
        case P::DORV_GetHundredTreasureReward:
            return GetHundredTreasureReward(operation, data);
        case P::DORV_GetPlayerCompetitionDetails:
            return GetPlayerCompetitionDetails(operation, data);
        case P::DORV_GetPlayerCompetitionReward:
            return GetPlayerCompetitionReward(operation, data);
        case P::DORV_PlayerCompetitionStart:
            return PlayerCompetitionStart(operation, data);
        case P::DORV_PlayerCompetitionActivityFail:
            return PlayerCompetitionActivityFail(operation, data);
        default:
            // The card protocols are tried last. An empty optional means that the cards do not
            // serve the protocol either, and only then is it reported as NotYetServed.
            if (std::optional<OperationReply> reply = cards::Run(protocol, operation, data)) return *reply;
            refusal = EnvelopeCode::NotYetServed;
            return {};
    }
}

OperationReply ServerCore::RunPay(std::int32_t protocol, std::string_view data, Operation& operation,
                                  EnvelopeCode& refusal) {
    using P = WebApiProtocol;
    switch (protocol) {
        case P::DORV_GetAdOrder:
            return CreateAdvertOrder(operation, data);
        case P::DORV_AdGetReward:
            return ClaimAdvertReward(operation, data);
        case P::DORV_GetKzrPAYOrder:
            return CreatePayOrder(operation, data);
        // ProcessBusiness lets through only what IsPayProtocol lists, so this is reached when a
        // protocol is added there without a case here.
        default:
            refusal = EnvelopeCode::UnknownProtocol;
            return {};
    }
}

// Grants an order at most once. The state check, the goods, the new state and the push share one
// transaction, so a repeated notice finds the order Granted and adds nothing, while a failure
// midway leaves it open for a later notice.
ServerCore::Payment ServerCore::ConfirmPayment(std::string_view orderId) {
    const Payment result = store_.InTransaction([&] {
        const std::optional<PayOrder> order = store_.FindOrder(orderId);
        // Advert orders are claimed through ClaimAdvertReward and not paid for, so a payment that
        // names one is answered as if the order did not exist.
        if (!order || order->kind == PayOrder::kAdvert) return Payment::NoSuchOrder;
        if (order->state == PayOrder::Granted) return Payment::AlreadyGranted;
        // Cancellation is final here: a paid notice that arrives after it grants nothing.
        if (order->state == PayOrder::Cancelled) return Payment::Cancelled;
        Player player(store_, order->uid);
        const bool offer = order->kind == PayOrder::kOffer;
        if (offer)
            GrantOfferOrder(player, tables_, store_, *order, Now());
        else
            GrantShopOrder(player, tables_, *order, Now());
        player.Save();
        store_.SetOrderState(orderId, PayOrder::Granted);
        // The push names only the player, the contract and the order; PushFrames makes its body
        // when it is sent.
        store_.QueuePush(order->uid,
                         offer ? ContractType::BuyOperationPackagePurchased2Lobby : ContractType::MallPurchased2Lobby,
                         orderId);
        return Payment::Granted;
    });
    // Raised after the transaction, so a session that sees the new count also finds the push in
    // the store. Raised inside, a session could look too early, remember the count and not look
    // again for this push.
    if (result == Payment::Granted) pushesQueued_ += 1;
    return result;
}

// Cancelling twice gives Cancelled both times, so a repeated notice does no harm. A granted order
// stays granted, with nothing taken back, and no push is queued.
ServerCore::Payment ServerCore::CancelPayment(std::string_view orderId) {
    return store_.InTransaction([&] {
        const std::optional<PayOrder> order = store_.FindOrder(orderId);
        if (!order || order->kind == PayOrder::kAdvert) return Payment::NoSuchOrder;
        if (order->state == PayOrder::Granted) return Payment::AlreadyGranted;
        store_.SetOrderState(orderId, PayOrder::Cancelled);
        return Payment::Cancelled;
    });
}

std::optional<PayOrder> ServerCore::FindOrder(std::string_view orderId) {
    return store_.InTransaction([&] { return store_.FindOrder(orderId); });
}

// Needs a logged-in session, as the uid is read unchecked, and a transaction opened by the caller.
// It removes nothing from the queue, so frames that did not go out are found again after the next
// login.
std::vector<std::string> ServerCore::PushFrames(LobbySession& session, std::int64_t now) {
    std::vector<std::string> frames;
    const std::int64_t uid = *session.uid;
    const std::vector<QueuedPush> pushes = store_.PendingPushes(uid);
    if (pushes.empty()) return frames;
    // One copy serves the whole batch, so the bodies are made from the records as they are now,
    // not as they were at each purchase.
    const Player player(store_, uid);
    for (const QueuedPush& push : pushes) {
        // Noted before the order is looked up, so a push whose order is gone is skipped yet still
        // counted among those to drop. The last value stays, which relies on PendingPushes giving
        // rising numbers.
        session.unsentUpTo = push.seq;
        const std::optional<PayOrder> order = store_.FindOrder(push.orderId);
        if (!order) continue;
        frames.push_back(engine::ToJson(
            MakeLobbyMessage(std::to_string(uid), push.contract, PushBody(player, *order), secrets_.signKey, now)));
    }
    return frames;
}

// Meant to be called once the frames of Lobby or LobbyPushes have gone out. It does nothing
// without a login or a noted push, so it may also follow a plain heartbeat answer.
void ServerCore::PushesSent(LobbySession& session) {
    if (!session.uid || !session.unsentUpTo) return;
    const std::int64_t last = *session.unsentUpTo;
    // With the mark cleared, a second call has nothing to drop.
    session.unsentUpTo.reset();
    store_.InTransaction([&] { store_.DropPushes(*session.uid, last); });
}

std::vector<std::string> ServerCore::LobbyPushes(LobbySession& session) {
    if (!session.uid) return {};
    // The count is read before the store, so that a push queued meanwhile is looked for again. Pushes queued
    // before the server started are in the store too: the first look always goes there.
    const std::uint64_t queued = pushesQueued_.load();
    // An unchanged count spares the store a query. The count covers all players, so another's
    // purchase also causes one look. A session that has not looked yet holds no count, which
    // differs even from 0.
    if (session.pushesSeen == queued) return {};
    session.pushesSeen = queued;
    return store_.InTransaction([&] { return PushFrames(session, Now()); });
}

// Answers one frame. It must be readable, signed, in time and, unless it is a login, from a
// logged-in session; the first test it fails gives a single error answer and leaves the session as
// it was.
std::vector<std::string> ServerCore::Lobby(LobbySession& session, std::string_view frame) {
    const std::int64_t now = Now();
    const auto answer = [&](std::int32_t type, std::optional<std::string> body) {
        const std::optional<std::string> player =
            session.uid ? std::optional<std::string>(std::to_string(*session.uid)) : std::nullopt;
        return engine::ToJson(MakeLobbyMessage(player, type, std::move(body), secrets_.signKey, now));
    };
    MessageContract message;
    try {
        message = engine::FromJson<MessageContract>(frame);
    } catch (const engine::JsonError&) {
        return {answer(BaseContractType::ServerError, std::nullopt)};
    }
    if (!IsSignedWith(message, secrets_.signKey)) return {answer(BaseContractType::SignError, std::nullopt)};
    // The login goes out before the game knows the lobby's clock, so it may carry 0.
    const bool firstLogin = !session.uid && message.ContractType == BaseContractType::Login && message.TimeStamp == 0;
    // Only a session without a player may send a login with time 0; a repeated login has to keep
    // to the window like other frames.
    if (!firstLogin &&
        (message.TimeStamp < now - kTimestampWindowSeconds || message.TimeStamp > now + kTimestampWindowSeconds)) {
        return {answer(BaseContractType::TimestampError, std::nullopt)};
    }
    if (message.ContractType == BaseContractType::Login) {
        LoginResultContract result{.Result = 0, .TimeStamp = now};
        try {
            const auto login = engine::FromJson<BaseLoginContract>(message.Body.value_or("null"));
            // The uid in the body must also be the message's PlayerID, so the two cannot name
            // different players. For a platform account the password is the one from SdkPassword.
            const bool accepted = store_.InTransaction([&] {
                const std::optional<Account> account = store_.FindAccount(login.Uid);
                return account && login.Password && message.PlayerID == std::to_string(login.Uid) &&
                       CheckPassword(*login.Password, account->passwordDigest);
            });
            // A failed login answers with Result 0 and leaves session.uid alone, so a session
            // already logged in stays with its player.
            if (accepted) {
                session.uid = login.Uid;
                // Forgetting the count makes LobbyPushes below look in the store even when nothing
                // new was queued, so pushes left from an earlier connection go out now.
                session.pushesSeen.reset();
                result.Result = 1;
            }
        } catch (const engine::JsonError&) {
        }
        // What was bought while the player was away follows the login result.
        std::vector<std::string> frames = {answer(BaseContractType::LoginResult, engine::ToJson(result))};
        for (std::string& push : LobbyPushes(session)) frames.push_back(std::move(push));
        return frames;
    }
    if (!session.uid) return {answer(BaseContractType::NotLogin, std::nullopt)};
    std::vector<std::string> frames;
    // Only a heartbeat gets an answer of its own, ahead of the pushes. Other contracts bring back
    // just the waiting pushes, which may be no frames at all.
    if (message.ContractType == BaseContractType::HeartBeat)
        frames.push_back(answer(BaseContractType::HeartBeat, std::nullopt));
    for (std::string& push : LobbyPushes(session)) frames.push_back(std::move(push));
    return frames;
}

}  // namespace standin
