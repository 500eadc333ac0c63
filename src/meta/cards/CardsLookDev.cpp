#include "meta/cards/CardsLookDev.h"

#include <map>

#include "content/config/ConfigManager.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/assets/StringTable.h"
#include "engine/scene/ComponentTypes.h"
#include "meta/cards/BoxRewardPanel.h"
#include "meta/cards/CardPackRewardPanel.h"
#include "meta/cards/CardPanels.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/net/records/SystemUnlockData.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CardsLookDev)

namespace {

constexpr int kFunctions = 17;
constexpr int kSamplePack = 2003;
constexpr int kSampleChest = 1019;
constexpr int kSamplePackCards[] = {1232, 1208, 1224, 1255};

/// Owned counts by position in the card table, a toy at a time: the first toys show every quality and count.
const std::vector<std::vector<int>> kSampleOwned = {
    {7, 2, 1, 0, 0}, {1, 0, 2, 1, 0}, {3, 3, 0, 0, 1}, {0, 0, 0, 0, 0}, {2, 0, 0, 0, 0},
    {0, 1, 0, 0, 0}, {4, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0},
    {6, 0, 0, 0, 0}, {0, 0, 0, 2, 0}, {1, 0, 0, 0, 0},
};

std::string SampleCodex() {
    CodexData codex;
    const auto& cards = ConfigManager::Instance().collection_cardLoader.DicItem;
    std::map<int, int> seen;
    for (const auto& [id, row] : cards) {
        if (!row) continue;
        seen.try_emplace(row->ModelID, static_cast<int>(seen.size()));
        const int index = seen[row->ModelID];
        if (index >= static_cast<int>(kSampleOwned.size()) || row->Quality < 1 || row->Quality > 5) continue;
        const int count = kSampleOwned[std::size_t(index)][std::size_t(row->Quality - 1)];
        if (count > 0) codex.CodexCardDic[id] = count;
    }
    codex.CodexProgress = {.ProgressLevel = 2, .ProgressValue = 14, .RewardLevel = 0, .TotalPoints = 64};
    codex.GemCount = 180;
    return WriteRecordText(codex);
}

std::string AllUnlocked() {
    SystemUnlockData unlocks;
    for (int id = 1; id <= kFunctions; ++id) unlocks.SystemUnlockList.push_back({.IsUnlock = true, .SystemId = id});
    return WriteRecordText(unlocks);
}

}  // namespace

void CardsLookDev::Start() {
    StartRoutine(Begin());
}

engine::Routine CardsLookDev::Begin() {
    ConfigManager& config = ConfigManager::Instance();
    if (!config.loadDone) config.Startup();
    const auto loaded = [&config] { return config.loadDone; };
    co_await engine::Until(loaded);
    // The strings start with the saved choice; the language the program was started in wins here.
    const std::string language = engine::StringTable::Get().Language();
    LocalizationStringManager& strings = LocalizationStringManager::Instance();
    strings.Startup();
    const auto stringsLoaded = [&strings] { return strings.CurStringTable != nullptr; };
    co_await engine::Until(stringsLoaded);
    engine::StringTable::Get().SetLanguage(language);
    // The build settings of a build that has none: the defaults.
    // Opened after the start-up, the look works over the shell that is running; opened alone, it starts one.
    if (!Game::Game::Instance().GetModule<Game::CodexModule>()) {
        Game::GameInfoDef::Override(std::make_shared<Game::GameInfoDef>());
        Game::Game::Instance().Startup();
    }
    if (auto* unlocks = Game::Game::Instance().GetModule<Game::SystemUnlockModule>())
        unlocks->SetSystemUnlockData(AllUnlocked());
    if (Game::CodexModule* codex = Codex()) {
        codex->SetCodexData(SampleCodex(), "", Game::CodexModule::kPackShowText);
        // Two toys have cards the player has not looked at yet.
        if (codex->cardModelIdList.size() > 2) {
            codex->codexRedList = {codex->cardModelIdList[1], codex->cardModelIdList[2]};
        }
    }
    if (panel == UIPanelName::BoxRewardPanel) {
        // The last score chest, as the reward show hands it over.
        Game::ReturnMainShowBoxData box;
        box.BoxItemId = kSampleChest;
        if (auto* items = Game::Game::Instance().GetModule<Game::ItemModule>())
            box.BoxRewardData = items->ConverChestItemData(ItemData{1, kSampleChest});
        OpenWithData(UIPanelName::BoxRewardPanel, BoxRewardPanel::Show(box, glm::vec3(0), glm::vec3(0)), false);
        co_return;
    }
    if (panel != UIPanelName::CardPackRewardPanel) {
        Qv::RDCenter::Vista::QvVista::GetOrOpenPanelUIWindow(panel);
        co_return;
    }
    // A pack of four with a card of every quality from 2 up, one of a toy the player has not seen.
    auto pack = std::make_shared<ReturnMainShowCardPackData>();
    pack->CardPackItemId = kSamplePack;
    if (Game::CodexModule* codex = Codex()) {
        const auto& cards = codex->GetCardDicJson();
        for (int id : kSamplePackCards) {
            auto row = cards.find(id);
            if (row == cards.end()) continue;
            auto card = std::make_shared<ShowCardData>();
            card->CardJson = row->second;
            card->CardCount = 1;
            pack->CardPackShowCardData.push_back(card);
        }
    }
    OpenWithData(UIPanelName::CardPackRewardPanel, CardPackRewardPanel::Show(pack, glm::vec3(0), glm::vec3(0), true),
                 false);
}

}  // namespace Tandu::Cards
