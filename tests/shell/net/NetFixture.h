/*
 * Builds the common ground of the network tests: a world with a fixed clock, a loopback server,
 * and hooks that note toasts and warnings. The constructor points the global settings and hooks at
 * this object, then releases the server clients left from before. The destructor goes the other
 * way, closing the lobby socket and letting go of the clients before it resets hooks and settings.
 * As these are shared by the whole process, two fixtures must not be alive at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/fields/Json.h"
#include "engine/scene/World.h"
#include "framework/events/SimpleEventManager.h"
#include "shell/net/LobbyWSCnt.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/NetSettings.h"
#include "shell/net/PayApiCnt.h"
#include "shell/net/ServerClients.h"
#include "shell/net/records/Envelope.h"
#include "storage/StoreFixture.h"
#include "support/DrainUntil.h"
#include "support/TestTlsServer.h"

namespace tandu::testing {

/// A world at a fixed wall clock, a fresh store, fresh server clients and a loopback server that answers as the
/// test says. Toasts, warnings and the waiting overlay's events are counted; localised texts read "L:" + key.
class NetFixture : public Kvt::testing::StoreFixture {
protected:
    using Call = engine::testing::TestTlsServer::HttpCall;
    using Answer = engine::testing::TestTlsServer::HttpAnswer;
    // Matches the ServerTime of the default front info, so server and local clock agree unless a
    // test says otherwise.
    static constexpr std::int64_t kNow = 1'700'000'000;
    static constexpr const char* kKey = "ABCDEFGHIJKLMNOPQ";

    struct Toast {
        std::string text;
        float seconds = 0;
    };

    NetFixture() {
        world.GetClock().SetWallClockSource([] { return static_cast<double>(kNow); });
        NetSettings& settings = NetSettings::Current();
        // Starts from default settings, so a field not set below cannot carry a value over from an
        // earlier test.
        settings = NetSettings{};
        settings.serverHost = server.Url("");
        settings.trustFile = server.CertificateFile();
        settings.signKey = kKey;
        settings.passwordPrefix = "ab";
        settings.passwordSuffix = "cd";
        server.SetHttpHandler([this](const Call& call) -> std::optional<Answer> {
            // Held while the answer function runs, so an answer must not call CallsTo or lock the
            // mutex in another way.
            std::lock_guard lock(mutex);
            calls.push_back(call);
            return answer(call);
        });
        ReleaseServerClients();
        NetHooks::Current() = NetHooks{};
        // These hooks capture this object, which is why the destructor must replace them.
        NetHooks::Current().showToast = [this](const std::string& text, float seconds) {
            toasts.push_back({text, seconds});
        };
        NetHooks::Current().showWarning = [this](const std::string& text) { warnings.push_back(text); };
        NetHooks::Current().localise = [](const std::string& key) { return "L:" + key; };
        // The counters are static and outlive a fixture, so they are zeroed before the callbacks
        // are registered.
        Counters() = {};
        Bus().On(Qv::RDCenter::MessageType::GAME_SHOW_WAITING, Qv::RDCenter::MessageCallback::Free(&CountShown));
        Bus().On(Qv::RDCenter::MessageType::GAME_HIDE_WAITING, Qv::RDCenter::MessageCallback::Free(&CountHidden));
    }
    ~NetFixture() override {
        // Off is given callbacks built from the same functions as On, which is how the bus finds
        // the entries to remove.
        Bus().Off(Qv::RDCenter::MessageType::GAME_SHOW_WAITING, Qv::RDCenter::MessageCallback::Free(&CountShown));
        Bus().Off(Qv::RDCenter::MessageType::GAME_HIDE_WAITING, Qv::RDCenter::MessageCallback::Free(&CountHidden));
        LobbyWSCnt::Inst().DisConnet();
        // The socket is drained to Closed while the world and server members still exist, and
        // before the clients are let go.
        engine::testing::DrainUntil([] { return LobbyWSCnt::Inst().SocketState() == engine::WebSocketState::Closed; });
        LetGoOfServerClients();
        NetHooks::Current() = NetHooks{};
        NetSettings::Current() = NetSettings{};
    }

    /// The default answers: a front info at the fixed clock and an accepted envelope with an empty body.
    static std::optional<Answer> Default(const Call& call) {
        if (call.target.starts_with("/FrontInfo/")) return Answer{200, R"({"ServerTime":"1700000000"})"};
        if (call.target == "/WebApi/ProcessBusiness") return Answer{200, Envelope(R"({"Code":0,"Msg":""})")};
        return std::nullopt;
    }
    /// An accepted envelope around a body text.
    static std::string Envelope(const std::string& body, std::int32_t code = 0) {
        // The body goes in as text and is escaped on the way: {"Code":0} travels as
        // "{\"Code\":0}". The code argument is the envelope's own and is separate from a Code
        // inside the body.
        return engine::ToJson(WebResponseData{.Protocol = 0, .Code = code, .Msg = "", .Data = body});
    }

    MemberApiCnt& Member() { return MemberApiCnt::Inst(); }
    /// A login as the server gave it: a token with `tokenLeft` seconds to live and a refresh token with `refreshLeft`.
    void LoggedIn(std::int64_t tokenLeft, std::int64_t refreshLeft) {
        MemberApiCnt& member = Member();
        // Sets the clock pair directly, so no front info request is needed first. Both lifetimes
        // count from the same moment: 60 ends a minute after it, and a negative number gives one
        // already over.
        member.webserver_s_cTime = ServerClientTime::Now(kNow);
        member.IsLogin = true;
        member.Data.Uid = "42";
        member.Data.Token = "old";
        member.Data.Expiration = FormatIsoUtc(kNow + tokenLeft);
        member.Data.RefreshToken = "refresh";
        member.Data.RefreshExpiration = FormatIsoUtc(kNow + refreshLeft);
        LoginMgr::Inst().sdkLoginInfo =
            SdkLoginInfo{.userId = "sdk-user", .unifiedToken = "sdk-token", .extension = ""};
        LoginMgr::Inst().hasNetLogin = true;
    }

    template <class T>
    bool Settle(const engine::Promise<T>& promise) {
        return engine::testing::DrainUntil([&] { return !promise.IsPending(); });
    }
    // Matches the whole target, not a prefix. The copies come in order of arrival, and the list is
    // empty if nothing was sent there.
    std::vector<Call> CallsTo(const std::string& target) {
        std::lock_guard lock(mutex);
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.target == target) found.push_back(call);
        return found;
    }

    struct WaitingCounts {
        int shown = 0;
        int hidden = 0;
    };
    // Static because the bus callbacks are plain functions with no fixture to refer to.
    static WaitingCounts& Counters() {
        static WaitingCounts counts;
        return counts;
    }
    /// The overlay went up at least once and came down as often.
    static bool OverlayBalanced() { return Counters().shown > 0 && Counters().shown == Counters().hidden; }

    engine::World world;
    engine::testing::TestTlsServer server;
    std::mutex mutex;
    std::vector<Call> calls;
    // Looked up at each call, so a test can replace it between requests. An answer that handles
    // just one path should pass the rest to Default.
    std::function<std::optional<Answer>(const Call&)> answer = &NetFixture::Default;
    std::vector<Toast> toasts;
    std::vector<std::string> warnings;

private:
    static Qv::RDCenter::SimpleEventManager& Bus() { return Qv::RDCenter::SimpleEventManager::Inst(); }
    static void CountShown(const std::any&) { ++Counters().shown; }
    static void CountHidden(const std::any&) { ++Counters().hidden; }
};

}  // namespace tandu::testing
