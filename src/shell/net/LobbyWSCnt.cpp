/*
 * Runs the lobby WebSocket: it logs in on open, keeps a heartbeat once accepted, and passes
 * incoming messages to handlers by contract type. Each outgoing message goes through one send
 * method that checks the socket, the user id and the signing key before building the envelope. An
 * accepted login supplies the server time that later envelopes are stamped with, and starts the
 * beat. One flag tells the close event whether to connect again, so connecting and hanging up both
 * set it before they touch the socket.
 */
#include "shell/net/LobbyWSCnt.h"

#include "engine/core/Log.h"
#include "framework/timer/TimerMgr.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/NetSettings.h"

namespace {

const char* StateName(engine::WebSocketState state) {
    switch (state) {
        case engine::WebSocketState::Closed:
            return "Closed";
        case engine::WebSocketState::Connecting:
            return "Connecting";
        case engine::WebSocketState::Open:
            return "Open";
        case engine::WebSocketState::Closing:
            return "Closing";
    }
    return "Unknown";
}

}  // namespace

void LobbyWSCnt::Init() {
    AddListing();
}

void LobbyWSCnt::AddListing() {
    messageHandlerDic[BaseContractType::LoginResult] = [this](const std::optional<std::string>& body) {
        // A missing body becomes the JSON text null, so it takes the same reading path and a
        // failure to read it is logged there.
        loginResult_.ProcessMessage(body.value_or("null"));
    };
    // Purchase results change the player's state, which must be there first: the shell holds them until it is.
    for (std::int32_t push : {ContractType::MallPurchased2Lobby, ContractType::BuyOperationPackagePurchased2Lobby}) {
        // Stands in until SetHandler replaces it; a purchase result arriving before that is logged
        // and dropped.
        messageHandlerDic[push] = [push](const std::optional<std::string>&) {
            engine::LogError("WebSocket 未被处理的协议:{}", push);
        };
    }
    // The reply needs no action, but without this entry each beat would be logged as an unhandled
    // protocol.
    messageHandlerDic[BaseContractType::HeartBeat] = [](const std::optional<std::string>&) {
        engine::LogInfo("WebSocket Receive:HeartBeat");
    };
}

// Replaces any earlier handler of the same type. Purchase handlers are wrapped so that they run
// through NetHooks::AfterPlayerData; other types run as soon as the message arrives.
void LobbyWSCnt::SetHandler(std::int32_t contractType, Handler handler) {
    const bool purchase = contractType == ContractType::MallPurchased2Lobby ||
                          contractType == ContractType::BuyOperationPackagePurchased2Lobby;
    if (!purchase) {
        messageHandlerDic[contractType] = std::move(handler);
        return;
    }
    messageHandlerDic[contractType] = [handler = std::move(handler)](const std::optional<std::string>& body) {
        // Handler and body are captured by value, because the call may run after this message and
        // its references are gone.
        NetHooks::AfterPlayerData([handler, body] { handler(body); });
    };
}

engine::WebSocketState LobbyWSCnt::SocketState() const {
    return socket ? socket->State() : engine::WebSocketState::Closed;
}

void LobbyWSCnt::Connect() {
    if (!socket) {
        // One client for the run: it spaces its own connects, which a fresh client per connect would not.
        socket = std::make_unique<engine::WebSocketClient>(
            engine::WebSocketOptions{.caFile = NetSettings::Current().trustFile},
            engine::WebSocketEvents{
                .onOpen = [this] { Socket_OnOpen(); },
                .onMessage = [this](const std::string& text) { Socket_OnMessage(text); },
                .onError = [this](const std::string& error) { Socket_OnError(error); },
                .onClose = [this](int code, const std::string& reason) { Socket_OnClose(code, reason); },
            });
    }
    // Set before the state check, so that calling this during a close still leads to a new
    // connection.
    keepConnected_ = true;
    // A connection still closing connects again at its close event.
    if (socket->State() != engine::WebSocketState::Closed) return;
    socket->Connect(server_Url);
}

void LobbyWSCnt::DisConnet() {
    // Cleared before the close, or the close event would connect again at once.
    keepConnected_ = false;
    if (!socket) return;
    if (socket->State() == engine::WebSocketState::Open || socket->State() == engine::WebSocketState::Connecting)
        socket->Close();
    StopHeartBeat();
}

void LobbyWSCnt::Socket_OnOpen() {
    const MemberApiCnt& member = MemberApiCnt::Inst();
    BaseLoginContract login;
    // Reading the account may throw. In that case no login is sent and the socket stays open
    // without one.
    try {
        login = BaseLoginContract{.LoginModel = 0,
                                  .Uid = member.GetUid_l(),
                                  .AccountName = member.GetAccountName(),
                                  .Password = member.GetPwd(),
                                  .AgentID = NetSettings::Current().channelId,
                                  .LoginIP = std::string()};
    } catch (const std::exception& error) {
        return engine::LogError("{}", error.what());
    }
    DoSendMsg(BaseContractType::Login, login);
}

// Checks run in order and the first failure is logged and ends the call; nothing is queued for
// later, so the caller gets no sign that the message was dropped.
void LobbyWSCnt::DoSendMsg(std::int32_t contractType, const std::optional<std::string>& bodyJson) {
    if (SocketState() != engine::WebSocketState::Open)
        return engine::LogError("WebSocket 没有打开，当前状态是{}", StateName(SocketState()));
    const std::string& uid = MemberApiCnt::Inst().GetUid();
    if (uid.empty()) return engine::LogError("Uid 不能为空");
    const NetSettings& settings = NetSettings::Current();
    if (auto problem = settings.SignKeyProblem()) return engine::LogError("{}", *problem);
    // The first login goes out before any server time is known, so it logs this line and is
    // stamped 0. The login result then fills the pair, and later messages, including logins after
    // a reconnect, use its estimate.
    auto now = GetClientNow(lobbyserver_s_cTime);
    if (!now) engine::LogError("请先获得校验时间,运行首次忽略");
    const MessageContract message = MakeLobbyMessage(uid, contractType, bodyJson, settings.signKey, now.value_or(0));
    // The login and the beat are answered by the lobby; pushes come unasked.
    const bool answered = contractType == BaseContractType::Login || contractType == BaseContractType::HeartBeat;
    socket->Send(engine::ToJson(message), answered);
}

std::optional<std::int64_t> LobbyWSCnt::GetClientNow(const std::optional<ServerClientTime>& pair) const {
    if (!pair) return std::nullopt;
    return pair->Estimate();
}

void LobbyWSCnt::Socket_OnMessage(const std::string& text) {
    if (canLog) engine::LogInfo("WebSocket Receive: {}", text);
    MessageContract message;
    // Only the parsing is guarded. An exception from a handler set through SetHandler leaves this
    // method, whereas the login result's reader catches its own.
    try {
        message = engine::FromJson<MessageContract>(text);
    } catch (const std::exception& error) {
        return engine::LogError("WebSocket frame unreadable: {}", error.what());
    }
    auto found = messageHandlerDic.find(message.ContractType);
    if (found == messageHandlerDic.end()) return engine::LogError("WebSocket 未被处理的协议:{}", message.ContractType);
    found->second(message.Body);
}

// Only logs; reconnecting is left to the close event, so one failure does not start two connects.
void LobbyWSCnt::Socket_OnError(const std::string& error) {
    engine::LogError("WebSocket Error: {}", error);
}

void LobbyWSCnt::Socket_OnClose(int code, const std::string& reason) {
    engine::LogInfo("WebSocket Closed: StatusCode: {}, Reason: {}", code, reason);
    // The beat starts again only after the next accepted login, so none is attempted while the
    // socket is down.
    StopHeartBeat();
    if (keepConnected_) Connect();
}

void LobbyWSCnt::LoginResultCmd::ProcessMessage(const LoginResultContract& contract) {
    LobbyWSCnt& lobby = LobbyWSCnt::Inst();
    if (contract.Result == 1) {
        // Stored before the beat starts, so that beats are stamped with server time instead of 0.
        lobby.lobbyserver_s_cTime = ServerClientTime::Now(contract.TimeStamp);
        lobby.DoHeartBeat();
        return;
    }
    // DisConnet clears the reconnect flag and Connect sets it again. If the socket is still
    // closing, Connect does no more than that, and Socket_OnClose makes the new connection.
    engine::LogError("contract.Result={}", contract.Result);
    // The close that follows connects again.
    lobby.DisConnet();
    lobby.Connect();
}

void LobbyWSCnt::DoHeartBeat() {
    // Drops the timer of an earlier login first, so a repeated login result cannot leave two beats
    // running.
    StopHeartBeat();
    // The typed empty optional selects the plain DoSendMsg overload, which sends no body. A bare
    // std::nullopt would match the template instead and be passed to ToJson.
    Qv::RDCenter::TimerMgr::Instance().Register(
        kHeartBeatSeconds, Qv::RDCenter::ETimerUnitType::Second, -1, false, {},
        [this] { DoSendMsg(BaseContractType::HeartBeat, std::optional<std::string>()); }, {}, kHeartBeatTimer);
}

void LobbyWSCnt::StopHeartBeat() {
    // Dispose gets here through DisConnet, possibly when no world exists any more; the timer
    // manager is then left alone.
    if (!engine::World::Exists()) return;
    Qv::RDCenter::TimerMgr::Instance().Dispose(std::string(kHeartBeatTimer));
}
