#pragma once

#include <string>

#include "engine/core/Promise.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"

/// The behaviour of the entry scene: shows the loading canvas, starts the local records and the strings, and runs
/// the server chain (front info, SDK, guest login, business login, lobby) beside the content chain (assets, tables),
/// which hands over to the game shell once both are through.
class EntryPoint : public engine::Behaviour {
public:
    /// The login kind handed to the business-server login.
    std::string loginType;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, loginType)

    void Start() override;
    void OnUpdate() override {}

    engine::Routine InitImpl();
    /// The server chain: front info and SDK start-up, the guest login, the business login and the lobby. A failure
    /// shows the error with a retry that runs the chain again.
    void BeginServerChain();

private:
    engine::Routine StartRoutineImpl();
    engine::Promise<void> GuestLogin();
    void ButtonLogin(bool google);
    void ServerChainFailed(const std::string& message);
    void ContentFailed(const std::string& message);
    static void InstallRoads();

    engine::Promise<void> guestStep_;
    bool guestStepDone_ = false;
    bool contentRetry_ = false;
};
