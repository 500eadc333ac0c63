// The goose levels: start, goose items bought and used in a level, and the result.

#include "shell/net/records/CodexData.h"
#include "shell/net/records/GooseLevelData.h"
#include "shell/net/records/GooseLevelMessages.h"
#include "shell/net/records/PublicData.h"
#include "shell/net/records/RoleData.h"
#include "standin/server/Cards.h"
#include "standin/server/Offers.h"
#include "standin/server/Replies.h"
#include "standin/server/Rules.h"
#include "standin/server/ServerCore.h"

namespace standin {
namespace {

// The goose items: three tools and the two revives.
constexpr std::int32_t kGooseTools[] = {22, 23, 24};
constexpr std::int32_t kGooseRevives[] = {51, 52};

enum BuyType { kWithCoins = 1, kWithAdvert = 2 };

// Codes of the goose operations, as the game reads them.
constexpr std::int32_t kRefused = 3;
constexpr std::int32_t kNotSold = 4;
constexpr std::int32_t kOverLimit = 5;
// Codes of the start.
constexpr std::int32_t kDayUsedUp = 3;
constexpr std::int32_t kNoSuchLevel = 4;
constexpr std::int32_t kShortOfPower = 5;

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

// The server's own notes: the grade whose start awaits its result, the day of the day's win counts, and the goose
// items bought in the current level. The counters over all players are notes of no player.
constexpr std::string_view kOpenNote = "goose.open";
constexpr std::string_view kDayNote = "goose.day";
constexpr std::string_view kBoughtNote = "goose.bought";
constexpr std::int64_t kEveryone = 0;
constexpr std::string_view kStartsNote = "goose.starts";
constexpr std::string_view kClearsNote = "goose.clears";

bool IsGrade(std::int32_t grade) {
    return grade == GooseLevelModelType::Normal || grade == GooseLevelModelType::Difficulty;
}

bool IsRevive(std::int32_t item) {
    return std::find(std::begin(kGooseRevives), std::end(kGooseRevives), item) != std::end(kGooseRevives);
}

bool IsGooseItem(std::int32_t item) {
    return IsRevive(item) || std::find(std::begin(kGooseTools), std::end(kGooseTools), item) != std::end(kGooseTools);
}

GooseLevelModelData& GradeOf(GooseLevelData& goose, std::int32_t grade) {
    return grade == GooseLevelModelType::Normal ? goose.NormalModelData : goose.DifficultyModelData;
}

/// The goose record, with the day's win counts cleared on the first look of a new day and every grade on a level.
GooseLevelData ReadGoose(Operation& operation) {
    GooseLevelData goose = operation.player.Get<GooseLevelData>("GooseLevelData");
    // A grade is played from its own first level on: the hard levels are numbered apart from the daily ones.
    for (const std::int32_t kind : {GooseLevelModelType::Normal, GooseLevelModelType::Difficulty}) {
        GooseLevelModelData& grade = GradeOf(goose, kind);
        grade.CurLevel = std::max(grade.CurLevel, std::max(1, operation.tables.FirstGooseLevel(kind)));
    }
    const std::string today =
        std::to_string(operation.now - ((operation.now % kDaySeconds) + kDaySeconds) % kDaySeconds);
    if (operation.store.Note(operation.player.Uid(), kDayNote) != today) {
        goose.NormalModelData.TodayWinCount = 0;
        goose.DifficultyModelData.TodayWinCount = 0;
        operation.store.PutNote(operation.player.Uid(), kDayNote, today);
    }
    return goose;
}

/// The current level's row of a grade, when the request names the player's current level.
const Tandu::Game::Conf::CastleDaETheme* CurrentRow(Operation& operation, GooseLevelData& goose, std::int32_t grade,
                                                    std::int32_t levelId) {
    if (!IsGrade(grade)) return nullptr;
    const std::int32_t level = GradeOf(goose, grade).CurLevel;
    return levelId == level ? operation.tables.GooseLevel(grade, level) : nullptr;
}

bool IsOpen(Operation& operation, std::int32_t grade) {
    return operation.store.Note(operation.player.Uid(), kOpenNote) == std::to_string(grade);
}

std::int64_t Counter(Store& store, std::string_view name) {
    const std::optional<std::string> value = store.Note(kEveryone, name);
    return value ? std::stoll(*value) : 0;
}

/// Counts one more of a counter over all players, when one is named, and gives the player the counters' text.
std::string CountAndPublish(Operation& operation, std::optional<std::string_view> name) {
    if (name) operation.store.PutNote(kEveryone, *name, std::to_string(Counter(operation.store, *name) + 1));
    const PublicData counts{.GooseLevelStartCount = Counter(operation.store, kStartsNote),
                            .GooseLevelClearCount = Counter(operation.store, kClearsNote)};
    return operation.player.Put("PublicData", counts);
}

/// Goose items bought in the current level, by item id.
std::map<std::int32_t, std::int32_t> Bought(Operation& operation) {
    std::map<std::int32_t, std::int32_t> bought;
    const std::string text = operation.store.Note(operation.player.Uid(), kBoughtNote).value_or("");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string pair = text.substr(at, end - at);
        const std::size_t colon = pair.find(':');
        if (colon != std::string::npos) bought[std::stoi(pair.substr(0, colon))] = std::stoi(pair.substr(colon + 1));
        at = end + 1;
    }
    return bought;
}

void PutBought(Operation& operation, const std::map<std::int32_t, std::int32_t>& bought) {
    std::string text;
    for (const auto& [item, count] : bought) {
        if (!text.empty()) text += ',';
        text += std::to_string(item) + ':' + std::to_string(count);
    }
    operation.store.PutNote(operation.player.Uid(), kBoughtNote, text);
}

/// How many of an item one level allows: revives by the revive limit, tools by the tool limit.
std::int32_t LimitOf(const Tandu::Game::Conf::CastleDaETheme& row, std::int32_t item) {
    return IsRevive(item) ? row.ReviveTimes : row.PropTimes;
}

}  // namespace

void RefreshGooseDay(Operation& operation) {
    operation.player.Put("GooseLevelData", ReadGoose(operation));
}

OperationReply StartGooseLevel(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<StartGooseLevelRequest>(data);
    const ServerSettings& settings = operation.tables.settings;
    Player& player = operation.player;
    GooseLevelData goose = ReadGoose(operation);
    const auto* row = CurrentRow(operation, goose, request.ModelType, request.GooseLevelId);
    if (!row || operation.tables.cards.empty()) {
        return Refuse<StartGooseLevelResponse>(kNoSuchLevel, "not the current goose level");
    }
    GooseLevelModelData& grade = GradeOf(goose, request.ModelType);
    const std::int32_t daily = request.ModelType == GooseLevelModelType::Normal ? settings.gooseNormalDailyCount
                                                                                : settings.gooseDifficultyDailyCount;
    if (grade.TodayWinCount >= daily) return Refuse<StartGooseLevelResponse>(kDayUsedUp, "no goose levels left today");

    ItemDatas items = player.Get<ItemDatas>("ItemData");
    const auto buffs = player.Get<LimitTimeItemUseData>("LimitTimeItemUseData");
    if (!rules::BuffRuns(buffs, LimitTimeItemType::Power, operation.now)) {
        const std::vector<ItemData> cost = {rules::StartCost(settings)};
        if (!rules::CanApply(items, cost)) return Refuse<StartGooseLevelResponse>(kShortOfPower, "not enough power");
        rules::Apply(items, cost);
    }
    // Each level starts with unused goose items and a card to win; a start without a result is simply retried.
    goose.ItemUseCountDic.clear();
    for (std::int32_t item : kGooseTools) goose.ItemUseCountDic[item] = 0;
    for (std::int32_t item : kGooseRevives) goose.ItemUseCountDic[item] = 0;
    grade.LevelDropCardDic.clear();
    const std::vector<std::int32_t> cardToys = row->ChickenID.value_or(std::vector<std::int32_t>{});
    grade.LevelDropCardDic[cards::DrawGooseCard(operation.tables, request.ModelType, cardToys, cards::Random())] = 1;
    grade.TotalPlayCount += 1;
    operation.store.PutNote(player.Uid(), kOpenNote, std::to_string(request.ModelType));
    operation.store.PutNote(player.Uid(), kBoughtNote, std::nullopt);

    RoleData role = player.Get<RoleData>("RoleData");
    rules::SchedulePowerRecovery(items, role, settings, operation.now);
    StartGooseLevelResponse reply;
    reply.GooseLevelData = player.Put("GooseLevelData", goose);
    reply.RoleData = player.Put("RoleData", role);
    reply.ItemData = player.Put("ItemData", items);
    NoteChannel(operation, request.ChannelId);
    reply.OperationPackageData = OffersAfterStart(operation);
    reply.PublicData = CountAndPublish(operation, kStartsNote);
    return Answer(reply);
}

OperationReply GooseLevelBuy(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<GooseLevelBuyRequest>(data);
    Player& player = operation.player;
    GooseLevelData goose = ReadGoose(operation);
    const auto* row = CurrentRow(operation, goose, request.ModelType, request.GooseLevelId);
    if (!row || !IsOpen(operation, request.ModelType)) return Refuse<GooseLevelBuyResponse>(kRefused, "no goose level");
    const auto* shopRow = operation.tables.CoinShopRowFor(request.ItemId);
    if (!IsGooseItem(request.ItemId) || !shopRow) return Refuse<GooseLevelBuyResponse>(kNotSold, "not sold");
    if (request.BuyType != kWithCoins && request.BuyType != kWithAdvert) {
        return Refuse<GooseLevelBuyResponse>(kNotSold, "no such way to pay");
    }
    // Whether paid with coins or by an advert, a level sells no more of an item than it lets the player use.
    std::map<std::int32_t, std::int32_t> bought = Bought(operation);
    if (bought[request.ItemId] >= LimitOf(*row, request.ItemId)) {
        return Refuse<GooseLevelBuyResponse>(kOverLimit, "no more of this item in this level");
    }
    ItemDatas items = player.Get<ItemDatas>("ItemData");
    const std::int32_t count = shopRow->Item->size() > 1 ? (*shopRow->Item)[1] : 1;
    std::vector<ItemData> changes = {{.ItemCount = count, .ItemId = request.ItemId}};
    if (request.BuyType == kWithCoins) {
        changes.push_back({.ItemCount = -shopRow->NeedCoins, .ItemId = operation.tables.settings.goldId});
    }
    if (!rules::CanApply(items, changes)) return Refuse<GooseLevelBuyResponse>(kRefused, "not enough coins");
    rules::Apply(items, changes);
    bought[request.ItemId] += 1;
    PutBought(operation, bought);
    GooseLevelBuyResponse reply;
    reply.GooseLevelData = player.Put("GooseLevelData", goose);
    reply.ItemData = player.Put("ItemData", items);
    return Answer(reply);
}

OperationReply GooseLevelUseItem(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<GooseLevelUseItemRequest>(data);
    Player& player = operation.player;
    GooseLevelData goose = ReadGoose(operation);
    const auto* row = CurrentRow(operation, goose, request.ModelType, request.GooseLevelId);
    if (!row || !IsOpen(operation, request.ModelType) || !IsGooseItem(request.ItemId) ||
        !operation.tables.CoinShopRowFor(request.ItemId)) {
        return Refuse<GooseLevelUseItemResponse>(kRefused, "not usable here");
    }
    std::int32_t& uses = goose.ItemUseCountDic[request.ItemId];
    if (uses >= LimitOf(*row, request.ItemId)) return Refuse<GooseLevelUseItemResponse>(kNotSold, "used up");
    ItemDatas items = player.Get<ItemDatas>("ItemData");
    const std::vector<ItemData> spend = {{.ItemCount = -1, .ItemId = request.ItemId}};
    if (!rules::CanApply(items, spend)) return Refuse<GooseLevelUseItemResponse>(kOverLimit, "not held");
    rules::Apply(items, spend);
    uses += 1;
    GooseLevelUseItemResponse reply;
    reply.GooseLevelData = player.Put("GooseLevelData", goose);
    reply.ItemData = player.Put("ItemData", items);
    return Answer(reply);
}

OperationReply GooseLevelResult(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<GooseLevelResultRequest>(data);
    Player& player = operation.player;
    // One result for each start. The guide's level is won without a result, and the level after it is played on
    // that start, so the start stays open until a result comes.
    if (!IsGrade(request.ModelType) || !IsOpen(operation, request.ModelType)) {
        return Refuse<GooseLevelResultResponse>(kRefused, "no goose level was started");
    }
    operation.store.PutNote(player.Uid(), kOpenNote, std::nullopt);
    operation.store.PutNote(player.Uid(), kBoughtNote, std::nullopt);
    GooseLevelData goose = ReadGoose(operation);
    GooseLevelModelData& grade = GradeOf(goose, request.ModelType);
    GooseLevelResultResponse reply;
    reply.AddCardData = "";
    reply.CodexData = "";
    reply.OperationPackageData = "";
    reply.SystemUnlockData = "";
    if (request.IsWin) {
        CodexData codex = cards::ReadCodex(player, operation.tables);
        std::vector<cards::CardCount> added;
        for (const auto& [card, count] : grade.LevelDropCardDic)
            if (count > 0) added.push_back({card, count});
        cards::AddCards(codex, operation.tables, added);
        reply.AddCardData = cards::PlainList(added);
        reply.CodexData = cards::WriteCodex(player, codex);
        grade.TodayWinCount += 1;
        grade.TotalWinCount += 1;
        // Past the last level of a grade the player stays on it.
        grade.CurLevel = std::min(grade.CurLevel + 1, std::max(1, operation.tables.LastGooseLevel(request.ModelType)));
        reply.PublicData = CountAndPublish(operation, kClearsNote);
    } else {
        goose.FailCount += 1;
        reply.PublicData = CountAndPublish(operation, std::nullopt);
        // A lost goose level is offered goose items.
        reply.OperationPackageData = OfferCondition(operation, ActivityTimeType::ConditionGooseLevelItem);
    }
    grade.LevelDropCardDic.clear();
    reply.GooseLevelData = player.Put("GooseLevelData", goose);
    return Answer(reply);
}

}  // namespace standin
