#include "shell/modules/MallModule.h"

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "shell/Game.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/PurchaseRoad.h"
#include "shell/modules/RoleModule.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/ShopMessages.h"

namespace Tandu::Game {

namespace {
constexpr std::string_view kBuyReturn = "MN_MalllBuy_Return";
constexpr int kUnlimited = -1;
}  // namespace

void MallModule::Inited() {
    GameModuleBase::Inited();
    ChangeJsonData();
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("MallData", [this](const std::string& text) { SetMallData(text); });
    LobbyWSCnt::Inst().SetHandler(ContractType::MallPurchased2Lobby, [this](const std::optional<std::string>& body) {
        purchased_.ProcessMessage(body.value_or("null"));
    });
}

void MallModule::ChangeJsonData() {
    mallGiftPackageJsonDic.clear();
    mallGiftPackageItemDatasDic.clear();
    mallGoldItemJsonDic.clear();
    mallGoldItemDatasDic.clear();
    for (const auto& row :
         ConfigManager::Instance().Channel_Shop_Cashes.value_or(std::vector<std::shared_ptr<Conf::Shop_cash>>{})) {
        if (!row) continue;
        if (row->BuyType == kGiftPack) {
            mallGiftPackageJsonDic[row->MallId] = row;
            mallGiftPackageItemDatasDic[row->MallId] = purchase::RewardList(row->Content);
        } else if (row->BuyType == kGoldItem) {
            mallGoldItemJsonDic[row->MallId] = row;
            mallGoldItemDatasDic[row->MallId] = purchase::RewardList(row->Content);
        }
    }
    mallGoldItemJsonList.clear();
    for (const auto& [id, row] : mallGoldItemJsonDic) mallGoldItemJsonList.push_back(row);
    setMallJsonData();
}

void MallModule::setMallJsonData() {
    if (!mallData) return;
    // New containers, so that a panel holding the old list keeps what it showed.
    engine::OrderedMap<int, ItemList> forSale;
    std::vector<Row> forSaleRows;
    for (const auto& [id, row] : mallGiftPackageJsonDic) {
        if (row->Times != kUnlimited) {
            auto bought = mallData->MallDic.find(id);
            const int count = bought == mallData->MallDic.end() ? 0 : bought->second.BuyCount;
            if (count >= row->Times) continue;
        }
        forSale[id] = mallGiftPackageItemDatasDic.at(id);
        forSaleRows.push_back(row);
    }
    mallGiftPackageItemShowDatasDic = std::move(forSale);
    mallGiftPackageItemShowJsonList = std::move(forSaleRows);
}

void MallModule::SetMallData(const std::string& text) {
    auto read = ReadRecordText<MallData>(text);
    if (read) {
        mallData = std::make_shared<MallData>(std::move(*read));
        setMallJsonData();
        return;
    }
    if (mallData) return;
    // No purchases counted yet: every gift pack is for sale.
    mallData = std::make_shared<MallData>();
    setMallJsonData();
}

engine::Promise<> MallModule::MallBuy(int mallId, int buyType, int googleid, float price) {
    engine::Promise<> done;
    if ((buyType == kGiftPack && !mallGiftPackageItemShowDatasDic.contains(mallId)) ||
        (buyType == kGoldItem && !mallGoldItemDatasDic.contains(mallId)))
        return road::Refuse(ServerError::MallBuyError_3, ServerError::Common_Error_1);
    return PayPiple(googleid, buyType, mallId, done, price);
}

engine::Promise<> MallModule::PayPiple(int GoodId, int BuyType, int MallId, engine::Promise<> promise, float price) {
    return purchase::PayPiple(GoodId, BuyType, MallId, std::move(promise), price, purchase::BuyFrom::Shop);
}

void MallModule::Mall2PurchasedResultCMD::ProcessMessage(const MallPurchased2LobbyDto& body) {
    if (!purchase::IsForThisRole(body.RoleID)) return;
    const auto reply = ReadReply<MallBuyResponse>(body.ResponseData.value_or("{}"));
    if (reply.Code != 0) {
        if (reply.Code == 3)
            engine::LogError("{}", ServerError::MallBuyError_3);
        else
            engine::LogError("商店报错:{}", reply.Code);
        road::Toast(ServerError::Common_Error_1);
        engine::Broadcast::Send(std::string(kBuyReturn), false);
        return;
    }
    if (auto* mall = Game::Instance().GetModule<MallModule>()) mall->SetMallData(reply.MallData.value_or(""));
    if (auto* buffs = Game::Instance().GetModule<LimitTimeItemUseModule>())
        buffs->SetLimitTimeItemUseData(reply.LimitTimeItemData.value_or(""));
    road::RefreshItems(reply.ItemData);
    if (auto* role = Game::Instance().GetModule<RoleModule>()) role->SetRoleData(reply.RoleData.value_or(""));
    road::HandOutCodex(reply.CodexData, reply.ShowCardData.value_or(std::string()), 1);
    if (ItemModule* items = road::Items())
        items->SetReturnMainShowData(reply.ShowItemData.value_or(""), reply.ShowChestItem.value_or(""),
                                     reply.ShowCardData.value_or(""));
    engine::Broadcast::Send(std::string(kBuyReturn), true);
}

}  // namespace Tandu::Game
