#pragma once

#include <any>
#include <string>

#include "engine/scene/Behaviour.h"
#include "ui/widgets/TxtTip.h"

class LoginInfoTip;

/// The manager of the older login canvas: switches between its dialogs (account login, phone login, registration,
/// password reset, real-name verification) and shows the canvas's toast, also for texts sent over the message bus.
/// The first one binds itself.
class LoginUIManager : public engine::Behaviour {
public:
    engine::Handle<engine::Node> phoneLoginUIObj;
    engine::Handle<engine::Node> registUIObj;
    engine::Handle<engine::Node> resetUIObj;
    engine::Handle<engine::Node> adultFiltObj;
    engine::Handle<engine::Node> loginUIObj;
    engine::Handle<TxtTip> txtTip;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, phoneLoginUIObj, registUIObj, resetUIObj, adultFiltObj, loginUIObj, txtTip)

    static LoginUIManager* instance();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowTip(const std::string& text, float seconds);
    void ShowLoginDialog() { Activate(loginUIObj); }
    void ShowRegistDialog() { Activate(registUIObj); }
    void ShowResetDialog() { Activate(resetUIObj); }
    void ShowPhoneLoginDialog() { Activate(phoneLoginUIObj); }
    void ShowAdultFiltDialog() { Activate(adultFiltObj); }
    /// The account login dialog of the login root.
    LoginInfoTip* GetLoginInfoTip();

private:
    static void Activate(const engine::Handle<engine::Node>& root);
    void OnShowTip(const std::any& text);
};
