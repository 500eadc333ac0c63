/*
 * Loads the configuration tables and reports the end of the load once. Init starts a load for each
 * table and joins their promises; when all succeed, the public settings are derived first and the
 * shop lists are filtered next. A failed load and a failed derivation both end in EndLoad, which
 * records the outcome that other code reads from loadDone and loadError.
 */
#include "content/config/ConfigManager.h"

#include "engine/core/Log.h"

using namespace Tandu::Game::Conf;

namespace {

/// Starts one table's load, filing its rows under `key`.
template <class T>
engine::Promise<> LoadTable(JsonDataLoader<T>& loader, const char* file, int T::*key) {
    // With no parse action, LoadData builds both the map and the list from the keyed rows. A key
    // that stands on two rows makes FileByKey throw, which LoadData turns into a rejected promise,
    // so one repeated key fails the whole configuration.
    return loader.LoadData(
        file,
        [key](const typename JsonDataLoader<T>::RowList& rows) { return JsonDataLoader<T>::FileByKey(rows, key); },
        nullptr);
}

}  // namespace

void ConfigManager::Init() {
    // In load order: a table's place here is its place in the join.
    std::vector<engine::Promise<>> loads = {
        LoadTable(modelIDLoader, "Json/ModelID.json", &ModelID::CubeID),
        LoadTable(chest_listLoader, "Json/Chest_list.json", &Chest_list::ChestID),
        LoadTable(itemsLoader, "Json/Items.json", &Items::ID),
        LoadTable(limitTimeItemsLoader, "Json/LimitTimeItems.json", &LimitTimeItems::ID),
        LoadTable(castleLoader, "Json/Castle.json", &Castle::LevelID),
        LoadTable(castle_specLoader, "Json/Castle_spec.json", &Castle_spec::ID),
        LoadTable(event_timeLoader, "Json/Event_time.json", &Event_time::ID),
        LoadTable(castleMoneyLoader, "Json/CastleMoney.json", &CastleMoney::LevelID),
        LoadTable(shop_coinLoader, "Json/Shop_coin.json", &Shop_coin::ID),
        LoadTable(shop_cashLoader, "Json/Shop_cash.json", &Shop_cash::ID),
        LoadTable(shop_endlessLoader, "Json/Shop_endless.json", &Shop_endless::ID),
        LoadTable(shop_time_limitedLoader, "Json/Shop_time_limited.json", &Shop_time_limited::ID),
        LoadTable(shop_condition, "Json/Shop_condition.json", &Shop_condition::ID),
        LoadTable(castleMonsterLoader, "Json/CastleMonster.json", &CastleMonster::LevelID),
        LoadTable(publicConfigLoader, "Json/PublicConfig.json", &PublicConfig::id),
        LoadTable(vataraLoader, "Json/Vatara.json", &Vatara::ID),
        LoadTable(frameLoader, "Json/Frame.json", &Frame::ID),
        LoadTable(collection_card_packLoader, "Json/Collection_card_pack.json", &Collection_card_pack::ID),
        LoadTable(collection_cardLoader, "Json/Collection_card.json", &Collection_card::ID),
        LoadTable(collection_score_rewardLoader, "Json/Collection_score_reward.json", &Collection_score_reward::ID),
        LoadTable(guide_positionLoader, "Json/Guide_position.json", &Guide_position::ID),
        LoadTable(function_unlockLoader, "Json/Function_unlock.json", &Function_unlock::ID),
        LoadTable(flower_leaderboardLoader, "Json/Flower_leaderboard.json", &Flower_leaderboard::ID),
        LoadTable(star_progressLoader, "Json/Star_progress.json", &Star_progress::LevelId),
        LoadTable(hundred_fightLoader, "Json/Hundred_fight.json", &Hundred_fight::ID),
        LoadTable(players_raceLoader, "Json/Players_race.json", &Players_race::ID),
        LoadTable(hundredfold_leaderboardLoader, "Json/Hundredfold_leaderboard.json", &Hundredfold_leaderboard::ID),
        LoadTable(hundredfold_progressLoader, "Json/Hundredfold_progress.json", &Hundredfold_progress::LevelId),
        LoadTable(daily_rewardLoader, "Json/Daily_reward.json", &Daily_reward::LevelId),
        LoadTable(castleDaEThemeLoder, "Json/CastleDaETheme.json", &CastleDaETheme::LevelID),
        LoadTable(castleDaEPoolLoder, "Json/CastleDaEPool.json", &CastleDaEPool::ID),
    };
    // The loads may finish after the manager is gone. This weak pointer expires with alive_, and
    // both callbacks test it before they touch `this`.
    std::weak_ptr<bool> alive = alive_;
    engine::Promise<>::All(std::move(loads))
        .Then([this, alive] {
            if (alive.expired()) return;
            // A missing setting or one that does not parse throws here and becomes the load error,
            // with its own text. buildChannel is read only at this point, so it must be set before
            // the last table arrives; without it the channel is 0.
            try {
                setPublicConfigDBAargument();
                ChangeJsonData(buildChannel ? buildChannel() : 0);
                EndLoad(std::nullopt);
            } catch (const std::exception& error) {
                EndLoad(error.what());
            }
        })
        .Catch([this, alive](const std::string& message) {
            if (!alive.expired()) EndLoad(message);
        });
}

// No error means success. On failure, values already derived stay as they are, so readers must
// check loadError as well as loadDone.
void ConfigManager::EndLoad(const std::optional<std::string>& error) {
    // The first outcome stands; a later call changes nothing.
    if (loadDone) return;
    if (error) {
        engine::LogError("{}", *error);
        loadError = error;
    }
    // Raised last, so that whoever sees it set also finds loadError in place.
    loadDone = true;
}
