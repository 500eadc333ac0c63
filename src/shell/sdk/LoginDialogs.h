#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/Toggle.h"
#include "ui/widgets/UIButton.h"

// The dialogs of the older login canvas. Each is a behaviour on its dialog's root; the canvas places their inputs,
// toggles and buttons, and `LoginUIManager` switches between them.

/// An input line of the login canvas: shows what was typed (as dots for a secret) or its placeholder, and lights
/// its background once it holds text.
class LoginInputField : public engine::Behaviour {
public:
    engine::Handle<engine::TextEntry> entry;
    engine::Handle<engine::Text> label;
    /// The background that shows only while the field holds text.
    engine::Handle<engine::Graphic> filled;
    /// The placeholder's string key.
    std::string placeholderKey;
    bool secret = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, entry, label, filled, placeholderKey, secret)

    void Start() override;
    /// Keeps the background's colour and makes it opaque with text, clear without.
    void OnInputValueChange();
    std::string Text() const { return entry ? entry->text : std::string(); }

private:
    void Show();
};

/// What the dialogs share: the agreement toggle, the toast, and the switch to another dialog.
class LoginDialogBase : public engine::Behaviour {
public:
    engine::Handle<engine::Toggle> protolTg;
    engine::Handle<UIButton> commitBtn;

protected:
    /// Refuses with the agreement toast when the toggle is off.
    bool AgreementTaken();
    static void Tip(const std::string& text);
    /// Opens another dialog and hides this one.
    void SwitchTo(void (*open)());
    /// Wires a switching button to the dialog's own operation.
    template <class Dialog>
    void Bind(const engine::Handle<UIButton>& button, void (Dialog::*show)());
    /// Wires `commitBtn` to the dialog's commit.
    template <class Dialog>
    void BindCommit(void (Dialog::*commit)());
};

/// The account login: name, password and agreement.
class LoginInfoTip : public LoginDialogBase {
public:
    engine::Handle<LoginInputField> phoneInput;
    engine::Handle<LoginInputField> pswInput;
    engine::Handle<UIButton> registBtn;
    engine::Handle<UIButton> resetBtn;
    engine::Handle<UIButton> phoneLoginBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, phoneInput, pswInput, protolTg, commitBtn, registBtn, resetBtn,
                          phoneLoginBtn)

    void Start() override;
    void OnCommitClick();
    void OnDone(std::int64_t key, std::int64_t val);
    void ShowRegistDialog();
    void ShowReSetDialog();
    void ShowPhoneLoginDialog();
};

/// Shared by the dialogs that ask for a verify code: the button and its 60-second countdown.
class VerifyCodeDialog : public LoginDialogBase {
public:
    engine::Handle<engine::Node> wordBackCDRoot;
    engine::Handle<engine::Text> wordBackCDTxt;
    engine::Handle<UIButton> codeBtn;
    /// Seconds before another code may be asked for.
    float wordBackCD = 0;

    static constexpr float kCodeCooldownSeconds = 60;

    /// Asks for a code for the phone input, unless the countdown still runs.
    void GetPhoneBackCode();
    void OnEnable() override;

protected:
    virtual std::string Phone() const = 0;
    engine::Routine WordBackCDCor();
};

/// The phone login: number, verify code and agreement.
class PhoneLoginDialog : public VerifyCodeDialog {
public:
    engine::Handle<LoginInputField> phoneInput;
    engine::Handle<LoginInputField> pswInput;
    engine::Handle<UIButton> accountLoginBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, phoneInput, pswInput, protolTg, commitBtn, wordBackCDRoot, wordBackCDTxt,
                          codeBtn, wordBackCD, accountLoginBtn)

    void Start() override;
    void OnCommitClick();
    void OnDone(std::int64_t key, std::int64_t val);
    void ShowAccountLoginDialog();

protected:
    std::string Phone() const override { return phoneInput ? phoneInput->Text() : std::string(); }
};

/// The registration of an account by name and password.
class RegistAccountDialog : public LoginDialogBase {
public:
    engine::Handle<LoginInputField> accountInput;
    engine::Handle<LoginInputField> pswInput;
    engine::Handle<UIButton> accountLoginBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, accountInput, pswInput, protolTg, commitBtn, accountLoginBtn)

    /// 4 to 16 characters with at least one Latin letter.
    static bool IsValidAccount(const std::string& account);
    /// 8 to 12 characters with at least one digit and one Latin letter, as the refusal says.
    static bool IsValidPassword(const std::string& password);

    void Start() override;
    void OnCommitClick();
    void OnDone(std::int64_t key, std::int64_t val);
    void ShowAccountLoginDialog();
};

/// A new password for the signed-in account, confirmed by a verify code sent to the phone.
class ReSetAccountPswDialog : public VerifyCodeDialog {
public:
    engine::Handle<LoginInputField> phoneInput;
    engine::Handle<LoginInputField> pswInput;
    engine::Handle<LoginInputField> phoneBackCodeInput;
    engine::Handle<UIButton> accountLoginBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, phoneInput, pswInput, phoneBackCodeInput, protolTg, commitBtn,
                          wordBackCDRoot, wordBackCDTxt, codeBtn, wordBackCD, accountLoginBtn)

    void Start() override;
    void OnCommitClick();
    void OnResetPSWDone(std::int64_t key, std::int64_t val);
    void ShowAccountLoginDialog();

protected:
    std::string Phone() const override { return phoneInput ? phoneInput->Text() : std::string(); }
};

/// Real-name verification: the player's legal name and identity card number.
class AdultSignDialog : public LoginDialogBase {
public:
    engine::Handle<LoginInputField> nameInput;
    engine::Handle<LoginInputField> idInput;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, nameInput, idInput, commitBtn)

    void Start() override;
    void CommitClick();
    void OnDone(std::int64_t key, std::int64_t val);
};

/// The marks of the older pay request's two payment methods; its choice does nothing.
class PayDialog : public engine::Behaviour {
public:
    engine::Handle<engine::Node> alPayCheck, alPayUnCheck, wecPayCheck, wecPayUnCheck;
    /// The two payment methods' buttons, kinds 1 and 2.
    engine::Handle<UIButton> alPayBtn, wecPayBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, alPayCheck, alPayUnCheck, wecPayCheck, wecPayUnCheck, alPayBtn, wecPayBtn)

    static constexpr int kAlPay = 1, kWecPay = 2;
    void Start() override;
    /// A pick of a payment method changes nothing: the marks stay as the canvas set them.
    void OnClickPlayTP(int /*tp*/) {}
};
