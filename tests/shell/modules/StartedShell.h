#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shell/Game.h"
#include "shell/NoServerRoads.h"
#include "shell/ShellServices.h"
#include "shell/net/NetFixture.h"

namespace Tandu::Game {

/// The shell started over a business server that records each request as "PROTOCOL DATA" in `sent` and answers with
/// the next body of `replies`, or with a bad gateway once none is left. The start-up's own requests reach no server.
class StartedShell : public tandu::testing::NetFixture {
protected:
    /// A request still on its way when the test ends is answered by the defaults: the answer below reads `sent` and
    /// `replies`, which go before the server stops.
    ~StartedShell() override {
        std::lock_guard lock(mutex);
        answer = &NetFixture::Default;
    }

    /// Called by a test's constructor once it has set what the shell reads as it starts.
    void StartShell() {
        tandu::testing::NoServerRoads("no connection");
        Game::Instance().Startup();
        Member().webserver_s_cTime = ServerClientTime::Now(kNow);
        answer = [this](const Call& call) -> std::optional<Answer> {
            if (call.target != "/WebApi/ProcessBusiness") return Default(call);
            const auto request = engine::FromJson<WebRequestData>(call.body);
            sent.push_back(std::to_string(request.Protocol) + " " + request.Data);
            if (replies.empty()) return Answer{502, "bad gateway"};
            std::string reply = replies.front();
            replies.pop_front();
            return Answer{200, Envelope(reply)};
        };
    }

    /// What has been sent so far; the server's thread adds to it, so a test that looks while requests are still on
    /// their way reads it through here.
    std::vector<std::string> SentSoFar() {
        std::lock_guard lock(mutex);
        return sent;
    }

    std::deque<std::string> replies;
    std::vector<std::string> sent;
};

}  // namespace Tandu::Game
