#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/fields/Json.h"
#include "engine/net/WebSocketClient.h"
#include "framework/base/Singleton.h"
#include "shell/net/ServerClientTime.h"
#include "shell/net/records/Lobby.h"

/// Base of a lobby push handler for body record T: reads the body and hands it on; its errors go no further.
template <class T>
class BaseWSCmd {
public:
    virtual ~BaseWSCmd() = default;
    virtual void ProcessMessage(const T& body) = 0;
    void ProcessMessage(const std::string& text);
};

/// The one lobby connection of the run: logs in when it opens, beats every 20 seconds once accepted, hands purchase
/// results to their handlers, and connects again whenever it closes. The socket spaces its connects, so a lobby
/// that is down is not hammered.
class LobbyWSCnt : public Qv::RDCenter::Singleton<LobbyWSCnt> {
public:
    using Handler = std::function<void(const std::optional<std::string>& body)>;

    static constexpr const char* kHeartBeatTimer = "WebSocketDoHeartBeat";
    static constexpr float kHeartBeatSeconds = 20;

    static inline std::string server_Url;
    std::optional<ServerClientTime> lobbyserver_s_cTime;
    static inline bool canLog = false;

    void Init() override;
    /// Hangs up for good and lets go of the socket and its thread.
    void Dispose() override {
        DisConnet();
        socket.reset();
    }

    /// Opens the connection, and keeps it: every close connects again until `DisConnet`.
    void Connect();
    /// Closes the connection and stops reconnecting.
    void DisConnet();
    /// Sends one signed envelope; without an open socket or a user id nothing is sent.
    void DoSendMsg(std::int32_t contractType, const std::optional<std::string>& bodyJson);
    template <class Body>
    void DoSendMsg(std::int32_t contractType, const Body& body) {
        DoSendMsg(contractType, std::optional<std::string>(engine::ToJson(body)));
    }
    void DoHeartBeat();
    void StopHeartBeat();
    std::optional<std::int64_t> GetClientNow(const std::optional<ServerClientTime>& pair) const;
    /// Runs the retry at once, when there is one; the lobby shows no tip of its own before it. Nothing calls it:
    /// the lobby reconnects by itself.
    static void OpenRetryTip(const std::function<void()>& retry) {
        if (retry) retry();
    }

    /// Sets the handler of a push type; the shop's purchase handlers register here when they are built.
    void SetHandler(std::int32_t contractType, Handler handler);
    engine::WebSocketState SocketState() const;

private:
    struct LoginResultCmd : BaseWSCmd<LoginResultContract> {
        void ProcessMessage(const LoginResultContract& contract) override;
        using BaseWSCmd<LoginResultContract>::ProcessMessage;
    };

    void Socket_OnOpen();
    void Socket_OnMessage(const std::string& text);
    void Socket_OnError(const std::string& error);
    void Socket_OnClose(int code, const std::string& reason);
    void AddListing();

    std::unique_ptr<engine::WebSocketClient> socket;
    /// Whether a close should connect again.
    bool keepConnected_ = false;
    std::map<std::int32_t, Handler> messageHandlerDic;
    LoginResultCmd loginResult_;
};

template <class T>
void BaseWSCmd<T>::ProcessMessage(const std::string& text) {
    try {
        ProcessMessage(engine::FromJson<T>(text));
    } catch (const std::exception& error) {
        engine::Log(engine::LogLevel::Error, std::string("lobby push dropped: ") + error.what());
    }
}
