#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/rows/ShopRows.h"
#include "engine/core/Promise.h"
#include "engine/fields/OrderedMap.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/LobbyWSCnt.h"
#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/OperationPackageData.h"

namespace Tandu::Game {

/// The timed gift-pack offers: the endless chain, the limited-time offer and the three condition offers. Joins the
/// server's offer record with the channel's offer tables, keeps a state and a countdown per kind, and buys them.
class OperationPackageModule : public GameModuleBase {
public:
    /// Offer states: closed, open and buyable, ended.
    enum State { kClosed = 1, kOpen = 2, kEnded = 3 };

    void Inited() override;
    void ChangeJsonData();
    void SetOperationPackageData(const std::string& text);
    std::shared_ptr<const OperationPackageData> GetOperationPackageData() const { return operationPackageData; }
    /// The state of kinds 6 to 10; closed for any other.
    int GetOperationPackageState(ActivityTimeType type) const;
    /// The countdown of kinds 6 to 10; -1 for any other.
    std::int64_t GetActivityDownTime(ActivityTimeType type) const;

    const std::vector<ItemList>& GetEndlessOperationActivityItemList() const { return endlessItemDataList; }
    const std::vector<std::shared_ptr<Conf::Shop_endless>>& GetEndlessListOperationJsonInfo() const {
        return endlessList;
    }
    /// Whether the chain's package at `index` is not the current one, its row and its rewards.
    std::tuple<bool, std::shared_ptr<Conf::Shop_endless>, ItemList> GetEndlessListOperationData(int index) const;
    std::optional<ItemList> GetLimitTimeOperationActivityItemList() const;
    std::shared_ptr<Conf::Shop_time_limited> GetLimitTimeOperationJsonInfo() const;
    std::optional<ItemList> GetConditionOperationPackageItemList(ActivityTimeType type) const;
    std::shared_ptr<Conf::Shop_condition> GetConditionOperationPackageJsonInfo(ActivityTimeType type) const;

    /// Buys an offer: through the platform payment, or at once with the business server when it is free.
    engine::Promise<> BuyOperationPackage(int operationPackageId, ActivityTimeType operationPackageType, float price);
    engine::Promise<> PayPiple(int MallId, int BuyType, int GoodId, engine::Promise<> promise, float price);

    /// The lobby's word of an offer purchase: the records, the reward show and the three offer return events.
    struct BuyOperationPackagePurchased2ResultCMD : BaseWSCmd<BuyOperationPackagePurchasedLobbyDto> {
        void ProcessMessage(const BuyOperationPackagePurchasedLobbyDto& body) override;
        using BaseWSCmd<BuyOperationPackagePurchasedLobbyDto>::ProcessMessage;
    };

    void setOperationPackageState();
    void secondTimeRefResh();

    /// The lobby handler of the module's purchase pushes.
    BuyOperationPackagePurchased2ResultCMD& PurchaseHandler() { return purchased_; }

    std::shared_ptr<const OperationPackageData> operationPackageData;
    std::map<int, std::vector<std::shared_ptr<Conf::Shop_condition>>> conditionDic;
    std::map<int, std::shared_ptr<Conf::Shop_condition>> conditionJsonDic;
    std::map<int, ItemList> conditionItemDataDic;
    std::vector<std::shared_ptr<Conf::Shop_endless>> endlessList;
    std::vector<ItemList> endlessItemDataList;
    std::vector<std::shared_ptr<Conf::Shop_time_limited>> timeLimitedList;
    std::vector<ItemList> timeLimitedItemDataList;
    engine::OrderedMap<ActivityTimeType, std::int64_t> activityDownTimeDic;
    int endlessOperationState = kClosed;
    int limitTimeOperationState = kClosed;
    int conditionPowerOperationState = kClosed;
    int conditionLevelItemOperationState = kClosed;
    int conditionGooseLevelItemOperationState = kClosed;

private:
    int* StateOf(ActivityTimeType type);
    bool OffersUnlocked() const;
    Subscriptions subscriptions_;
    BuyOperationPackagePurchased2ResultCMD purchased_;
};

}  // namespace Tandu::Game
