// The player's own operations: state, clock, profile, power and the payment check.
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/RoleMessages.h"
#include "standin/server/Events.h"
#include "standin/server/Offers.h"
#include "standin/server/Replies.h"
#include "standin/server/Rules.h"
#include "standin/server/ServerCore.h"

namespace standin {
namespace {

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
// 1970-01-01 was a Thursday, three days after a Monday; weeks start on Monday.
constexpr std::int64_t kDaysFromMondayAtEpoch = 3;
// Counted in bytes, not characters, because it is compared with std::string::size: a name of
// three-byte UTF-8 characters can hold 12 of them.
constexpr std::size_t kMaxNickNameBytes = 36;
constexpr std::string_view kNickNameForbidden = "|,*";

// The values BuyAvatarInfo accepts in a request's BuyType; it refuses others with kNotAllowed.
enum AvatarBuyType { kAvatar = 1, kFrame = 2 };

// Codes of the profile operations.
constexpr std::int32_t kAlreadyDone = 3;
constexpr std::int32_t kNotAllowed = 4;
constexpr std::int32_t kShortOfGold = 5;
constexpr std::int32_t kRefused = 6;

// Midnight UTC at or before the time. The remainder is taken twice so that times before 1970 also
// round down: for -1 the inner remainder is -1, the sum 86399, and the result -86400 rather than
// 0.
std::int64_t DayStart(std::int64_t time) {
    return time - ((time % kDaySeconds) + kDaySeconds) % kDaySeconds;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Brings the day's counts, offers, events and goose day up to date first, then copies the record
// texts into the reply. The order matters, since the reply reads the texts as they are stored at
// that moment.
OperationReply GetPlayerData(Operation& operation, std::string_view data) {
    engine::FromJson<GetPlayerDataRequest>(data);
    Player& player = operation.player;
    // The day's reset: the first look on a new day counts the day and the login.
    RoleData role = player.Get<RoleData>("RoleData");
    // Calendar days are compared, not elapsed hours: a login at 23:59 followed by one at 00:01
    // counts as two days, while further looks on the same day change nothing. A LastLoginTime of 0
    // lies in an earlier day and so counts too.
    if (DayStart(role.LastLoginTime) < DayStart(operation.now)) {
        role.LoginCount += 1;
        role.PlayDays += 1;
        role.LastLoginTime = operation.now;
        player.Put("RoleData", role);
    }

    // The returned text is not needed here, because RefreshOffers stores a changed record itself
    // and the reply picks it up below.
    RefreshOffers(operation);
    RefreshEvents(operation);
    RefreshGooseDay(operation);
    GetPlayerDataResponse reply;
    reply.ActivityTimeData = player.Text("ActivityTimeData");
    reply.CodexData = player.Text("CodexData");
    reply.DailyGiftPackData = player.Text("DailyGiftPackData");
    reply.FlowerRankData = player.Text("FlowerRankData");
    reply.HundredfoldCollectionData = player.Text("HundredfoldCollectionData");
    reply.HundredTreasureData = player.Text("HundredTreasureData");
    reply.ItemData = player.Text("ItemData");
    reply.LevelData = player.Text("LevelData");
    reply.LimitTimeItemUseData = player.Text("LimitTimeItemUseData");
    reply.MallData = player.Text("MallData");
    reply.OperationPackageData = player.Text("OperationPackageData");
    reply.PlayerCompetitionData = player.Text("PlayerCompetitionData");
    reply.RoleData = player.Text("RoleData");
    reply.StarProgressData = player.Text("StarProgressData");
    reply.SystemUnlockData = player.Text("SystemUnlockData");
    reply.GooseLevelData = player.Text("GooseLevelData");
    reply.PublicData = player.Text("PublicData");
    return Answer(reply);
}

OperationReply TimeServerSync(Operation& operation, std::string_view data) {
    engine::FromJson<TimeServerSyncRequest>(data);
    // The server's time zone is UTC, so its present time and its UTC time are one.
    const std::int64_t today = DayStart(operation.now);
    TimeServerSyncResponse reply;
    reply.PresentUTCTime = operation.now;
    reply.PresentTime = operation.now;
    reply.TodayZeroTime = today;
    reply.TomorrowZeroTime = today + kDaySeconds;
    const std::int64_t day = today / kDaySeconds;
    // Steps back to Monday's midnight. Day 0, a Thursday, gives (0 + 3) % 7 = 3 days back; day 4,
    // a Monday, gives 7 % 7 = 0 and stays; day 10, the Sunday after it, gives 13 % 7 = 6 and lands
    // on day 4 again.
    reply.WeekZeroTime = (day - (day + kDaysFromMondayAtEpoch) % 7) * kDaySeconds;
    return Answer(reply);
}

OperationReply BuyAvatarInfo(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<BuyAvatarInfoRequest>(data);
    RoleData role = operation.player.Get<RoleData>("RoleData");
    // A reference into role, so the push_back further down changes the record that is stored at
    // the end. An unknown type also binds to the frames here, but is refused before the list is
    // used.
    std::vector<std::int32_t>& owned = request.BuyType == kAvatar ? role.AllAvatar : role.AllAvatarBoxs;
    if (request.BuyType != kAvatar && request.BuyType != kFrame) {
        return Refuse<BuyAvatarInfoResponse>(kNotAllowed, "no such kind of purchase");
    }
    if (Contains(owned, request.BuyAvatarId)) return Refuse<BuyAvatarInfoResponse>(kAlreadyDone, "already owned");
    // Stays empty when no row has the id, which keeps an unknown id apart from a price of 0. A
    // negative price in the table marks something that cannot be bought.
    std::optional<int> price;
    if (request.BuyType == kAvatar) {
        for (const auto& row : operation.tables.avatars) {
            if (row.ID == request.BuyAvatarId) price = row.VataraPrice;
        }
    } else {
        for (const auto& row : operation.tables.frames) {
            if (row.ID == request.BuyAvatarId) price = row.FramePrice;
        }
    }
    if (!price || *price < 0) return Refuse<BuyAvatarInfoResponse>(kNotAllowed, "not for sale");
    ItemDatas items = operation.player.Get<ItemDatas>("ItemData");
    // Costs are written as negative counts: a price of 200 becomes an entry of -200 gold, which
    // CanApply tests and Apply then books.
    const std::vector<ItemData> cost = {{.ItemCount = -*price, .ItemId = operation.tables.settings.goldId}};
    if (!rules::CanApply(items, cost)) return Refuse<BuyAvatarInfoResponse>(kShortOfGold, "not enough gold");
    rules::Apply(items, cost);
    owned.push_back(request.BuyAvatarId);
    BuyAvatarInfoResponse reply;
    reply.ItemData = operation.player.Put("ItemData", items);
    reply.RoleData = operation.player.Put("RoleData", role);
    return Answer(reply);
}

OperationReply ChangeAvatarInfo(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<ChangeAvatarInfoRequest>(data);
    RoleData role = operation.player.Get<RoleData>("RoleData");
    // Refused only when both parts are unchanged; a request that changes just one must still name
    // the other, as both ids are checked for ownership and stored together.
    if (request.AvatarId == role.CurAvatar && request.AvatarBoxId == role.CurAvatarBox) {
        return Refuse<ChangeAvatarInfoResponse>(kAlreadyDone, "already worn");
    }
    if (!Contains(role.AllAvatar, request.AvatarId)) return Refuse<ChangeAvatarInfoResponse>(kNotAllowed, "not owned");
    if (!Contains(role.AllAvatarBoxs, request.AvatarBoxId)) {
        // Code 5 stands for a missing frame in this operation, whereas BuyAvatarInfo uses the same
        // number for too little gold.
        return Refuse<ChangeAvatarInfoResponse>(kShortOfGold, "frame not owned");
    }
    role.CurAvatar = request.AvatarId;
    role.CurAvatarBox = request.AvatarBoxId;
    ChangeAvatarInfoResponse reply;
    reply.RoleData = operation.player.Put("RoleData", role);
    return Answer(reply);
}

OperationReply ChangeNickName(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<ChangeNickNameRequest>(data);
    RoleData role = operation.player.Get<RoleData>("RoleData");
    const std::string name = request.NickName.value_or("");
    // The separators of the record texts cannot stand in a name, or the role's text would not read back.
    if (name.empty() || name.size() > kMaxNickNameBytes ||
        name.find_first_of(kNickNameForbidden) != std::string::npos) {
        return Refuse<ChangeNickNameResponse>(kRefused, "the name is not allowed");
    }
    // Tested before the rename limit, so sending the present name again uses up no rename and gets
    // the same answer even when none are left.
    if (role.NickName == name) return Refuse<ChangeNickNameResponse>(kAlreadyDone, "the name is the same");
    if (role.ChangeNickNameCount >= operation.tables.settings.changeNickNameMaxCount) {
        return Refuse<ChangeNickNameResponse>(kNotAllowed, "no renames left");
    }
    role.NickName = name;
    role.ChangeNickNameCount += 1;
    ChangeNickNameResponse reply;
    reply.RoleData = operation.player.Put("RoleData", role);
    return Answer(reply);
}

// Grants the power that has come due since PowerRecoverTime, which holds the moment the next unit
// is due, or 0 when nothing is recovering. One call catches up on all the units missed, up to the
// maximum.
OperationReply PowerRecover(Operation& operation, std::string_view data) {
    engine::FromJson<PowerRecoverRequest>(data);
    const ServerSettings& settings = operation.tables.settings;
    RoleData role = operation.player.Get<RoleData>("RoleData");
    if (role.PowerRecoverTime <= 0) return Refuse<PowerRecoverResponse>(kAlreadyDone, "no recovery pending");
    if (operation.now < role.PowerRecoverTime) return Refuse<PowerRecoverResponse>(kNotAllowed, "not yet time");
    ItemDatas items = operation.player.Get<ItemDatas>("ItemData");
    // The leading 1 is the unit due at PowerRecoverTime itself. With 300 seconds a unit, a due
    // time of 1000 and a present time of 1650, it is 1 + 650 / 300 = 3, for the units of 1000,
    // 1300 and 1600.
    const std::int64_t due = 1 + (operation.now - role.PowerRecoverTime) / settings.powerRecoverySeconds;
    // Power can already be at or above the maximum; the room is then 0, not negative, so recovery
    // never takes power away.
    const std::int32_t room = std::max(0, settings.maxPower - rules::Count(items, settings.powerId));
    // The minimum is taken in 64 bits before narrowing; as it cannot exceed room, it fits 32 bits
    // however long the player was away.
    const auto gain = static_cast<std::int32_t>(std::min<std::int64_t>(due, room));
    rules::Apply(items, {{.ItemCount = gain, .ItemId = settings.powerId}});
    if (rules::Count(items, settings.powerId) >= settings.maxPower) {
        role.PowerRecoverTime = 0;
    } else {
        // Counted on from the old due time, not from now, so that the part of a unit already
        // waited for is kept: in the example above the next unit is due at 1000 + 900 = 1900, not
        // 1950. This branch is reached only when all the due units fitted in, so the time moves by
        // exactly what was granted.
        role.PowerRecoverTime += static_cast<std::int32_t>(due * settings.powerRecoverySeconds);
    }
    PowerRecoverResponse reply;
    reply.ItemData = operation.player.Put("ItemData", items);
    reply.RoleData = operation.player.Put("RoleData", role);
    return Answer(reply);
}

OperationReply ReportPay(Operation&, std::string_view data) {
    const auto request = engine::FromJson<ReportPayRequest>(data);
    const double amount = std::stod(request.Amount.ToText());
    // The minors' limits; the monthly ones count nothing yet, since no payment is taken.
    std::int32_t code = 0;
    // Each branch relies on the ones before it having taken the lower ages. Under 8 every amount
    // is refused; from 8 to 15 a payment of exactly 50 still passes, from 16 to 17 one of exactly
    // 100. From 18 on no branch applies and the code stays 0.
    if (request.Age <= 0) {
        // Age unknown: no verified minor.
    } else if (request.Age < 8) {
        code = 2;
    } else if (request.Age < 16) {
        code = amount > 50 ? 3 : 0;
    } else if (request.Age < 18) {
        code = amount > 100 ? 5 : 0;
    }
    ReportPayResponse reply;
    // The verdict travels in an ordinary reply, not through Refuse as in the other operations.
    reply.Code = code;
    reply.Msg = code == 0 ? "" : "the payment is over the limit for this age";
    return Answer(reply);
}

}  // namespace standin
