#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/rows/ShopRows.h"
#include "engine/core/Promise.h"
#include "engine/fields/OrderedMap.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/net/LobbyWSCnt.h"
#include "shell/net/records/MallData.h"

namespace Tandu::Game {

/// The shop: the channel's gift packs and gold items with their rewards, the player's purchase counts, the gift
/// packs still for sale, and the purchase road of the shop with the lobby's word of what was bought.
class MallModule : public GameModuleBase {
public:
    using Row = std::shared_ptr<const Conf::Shop_cash>;
    enum BuyType { kGiftPack = 1, kGoldItem = 2 };

    void Inited() override;

    /// Rebuilds both catalogues from the channel's rows and filters the gift packs again.
    void ChangeJsonData();
    void SetMallData(const std::string& text);

    std::shared_ptr<const MallData> GetMallData() const { return mallData; }
    const engine::OrderedMap<int, ItemList>& GetMallGiftPackageItemDataDic() const {
        return mallGiftPackageItemShowDatasDic;
    }
    const engine::OrderedMap<int, Row>& GetMallGiftPackageItemJsonDataDic() const { return mallGiftPackageJsonDic; }
    const std::vector<Row>& GetMallGiftPackageItemDatalist() const { return mallGiftPackageItemShowJsonList; }
    const engine::OrderedMap<int, ItemList>& GetMallGoldItemDataDic() const { return mallGoldItemDatasDic; }
    const engine::OrderedMap<int, Row>& GetMallGoldItemJsonDataDic() const { return mallGoldItemJsonDic; }
    const std::vector<Row>& GetMallGoldItemJsonDataList() const { return mallGoldItemJsonList; }

    /// Buys a shop row with real money; resolves when the platform reports the payment made.
    engine::Promise<> MallBuy(int mallId, int buyType, int googleid, float price);
    engine::Promise<> PayPiple(int GoodId, int BuyType, int MallId, engine::Promise<> promise, float price);
    /// Buys without paying, straight from the business server; kept for development, the server refuses it.
    engine::Promise<> MallBuyTest(int mallId, int buyType, int googleid);
    engine::Promise<> PayPipleDirect(int mallId, int buyType, engine::Promise<> promise);

    /// The lobby's word of a shop purchase: the new counts and inventory, the reward show, "MN_MalllBuy_Return".
    struct Mall2PurchasedResultCMD : BaseWSCmd<MallPurchased2LobbyDto> {
        void ProcessMessage(const MallPurchased2LobbyDto& body) override;
        using BaseWSCmd<MallPurchased2LobbyDto>::ProcessMessage;
    };

    /// The lobby handler of the module's purchase pushes.
    Mall2PurchasedResultCMD& PurchaseHandler() { return purchased_; }

    std::shared_ptr<const MallData> mallData;
    engine::OrderedMap<int, Row> mallGiftPackageJsonDic;
    engine::OrderedMap<int, ItemList> mallGiftPackageItemDatasDic;
    engine::OrderedMap<int, Row> mallGoldItemJsonDic;
    engine::OrderedMap<int, ItemList> mallGoldItemDatasDic;
    std::vector<Row> mallGoldItemJsonList;
    engine::OrderedMap<int, ItemList> mallGiftPackageItemShowDatasDic;
    std::vector<Row> mallGiftPackageItemShowJsonList;

private:
    void setMallJsonData();
    Mall2PurchasedResultCMD purchased_;
};

/// Registered for its place among the modules. Its simpler paid leg, which resolves whatever the platform says, is
/// kept; the game's purchases take the shop's and the offers' road.
class BillingModule : public GameModuleBase {
public:
    engine::Promise<> PayPiple(int GoodId, int BuyType, int MallId);
};

/// Registered for its place among the modules. The advert orders it can make are not used by the game, whose
/// rewarded adverts go straight to the platform.
class AdModule : public GameModuleBase {
public:
    /// An advert order on the pay server; resolves with its id.
    engine::Promise<std::string> RequestAd();
    engine::Promise<> CallAndroidAd() { return engine::Promise<>::Resolved(); }
};

}  // namespace Tandu::Game
