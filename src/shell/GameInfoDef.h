#pragma once

#include <memory>
#include <string>

#include "engine/fields/Fields.h"

namespace Tandu::Game {

/// The build settings: server addresses, game, server and channel ids, version, time zone and the first level.
/// One record per build, read from "GameInfoDef.asset".
struct GameInfoDef {
    std::string ServerHost = "https://127.0.0.1:8021";
    std::string ServerHostPay = "https://127.0.0.1:8031";
    std::string ServerHostLobby = "wss://127.0.0.1:8041";
    std::string gameName = "tandugame";
    int GameId = 1003;
    int ServerId = 1;
    int ChannelID = 1;
    int Version = 1;
    std::string TimeZone = "Asia/Shanghai";
    int curCastleIndex = 1;

    /// The cached record; loaded on first access, and again while the asset is missing (then null).
    static std::shared_ptr<GameInfoDef> Instance();
    /// Replaces the cached record, for a program that points the game at other servers.
    static void Override(std::shared_ptr<GameInfoDef> settings);

    ENGINE_FIELDS(ServerHost, ServerHostPay, ServerHostLobby, gameName, GameId, ServerId, ChannelID, Version, TimeZone,
                  curCastleIndex)
};

/// The channel id of the build's settings, which requests carry; 0 while there are none.
int ChannelIdOfSettings();
/// The server id of the build's settings, which requests carry; 0 while there are none.
int ServerIdOfSettings();

}  // namespace Tandu::Game
