/*
 * Reads the sign-in, lobby and game shell singletons and writes one "player" object into the
 * caller's JSON, changing nothing else. Each of its keys is set on every call, so a reader finds
 * the same shape before sign-in and before the shell exists.
 */
#include "app/DescribePlayer.h"

#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/net/LobbyWSCnt.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/MemberApiCnt.h"

namespace app {
namespace {

// The return after the switch answers for a value outside the four enumerators.
const char* LobbyState(engine::WebSocketState state) {
    switch (state) {
        case engine::WebSocketState::Closed:
            return "closed";
        case engine::WebSocketState::Connecting:
            return "connecting";
        case engine::WebSocketState::Open:
            return "open";
        case engine::WebSocketState::Closing:
            return "closing";
    }
    return "closed";
}

}  // namespace

void DescribePlayer(engine::Json& state) {
    using engine::Json;
    const MemberApiCnt& member = MemberApiCnt::Inst();
    const LobbyWSCnt& lobby = LobbyWSCnt::Inst();
    Json player = Json::Object({{"signedIn", Json(member.IsLogin)},
                                {"uid", Json(member.GetUid())},
                                {"login", Json(LoginMgr::Inst().loginType)},
                                {"lobby", Json(LobbyState(lobby.SocketState()))},
                                {"lobbyLoggedIn", Json(lobby.lobbyserver_s_cTime.has_value())}});
    // These two values stand when there is no world, or no game shell in it yet.
    int modules = 0;
    bool applied = false;
    if (engine::World::Exists()) {
        const auto shells = engine::World::Current().FindAll<Tandu::Game::Game>();
        if (!shells.empty()) {
            // Should the world hold several shells, the first one found is described.
            const Tandu::Game::Game& shell = *shells.front();
            modules = static_cast<int>(shell.Modules().Count());
            applied = shell.PlayerDataApplied();
        }
    }
    player.Set("modules", Json(modules));
    player.Set("dataApplied", Json(applied));
    state.Set("player", std::move(player));
}

}  // namespace app
