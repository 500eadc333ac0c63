#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Promise.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"

struct GetPlayerDataResponse;

namespace Tandu::Game {

/// Loads the player's whole state from the business server and keeps the game's clock in step with the server's:
/// at start-up, and again after every midnight.
class PlayerModule : public GameModuleBase {
public:
    using Receiver = std::function<void(const std::string& text)>;
    /// The record texts of the player data, in the order they are handed over, each with its reply member.
    struct RecordSlot {
        std::string_view name;
        std::optional<std::string> GetPlayerDataResponse::*member;
    };
    static constexpr std::size_t kRecordCount = 17;
    static const std::array<RecordSlot, kRecordCount>& RecordTable();

    /// Resolves once "ServerTimeRefresh" went out; rejects on any failure.
    engine::Promise<> TimeServerSync();
    /// Syncs the clock, then loads the player data and hands every record text to its owner.
    engine::Promise<> GetPlayerData();
    /// Hands one text to the owner of the record; a name not in the table is ignored.
    void ConverStringToModuleData(std::string_view recordName, const std::string& text);
    /// The owner of a record sets its receiver in its `Init`; a record with no owner yet is logged when it arrives.
    void SetReceiver(std::string_view recordName, Receiver receiver);
    /// Switches the channel-dependent shop lists.
    void GameChannelChange(int channel);

    void Inited() override;

private:
    std::array<Receiver, kRecordCount> receivers_;
    Subscriptions subscriptions_;
    void ApplyPlayerData(const GetPlayerDataResponse& reply);
};

}  // namespace Tandu::Game
