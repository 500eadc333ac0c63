#include "shell/sdk/LoginDialogs.h"

#include <regex>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/NetHooks.h"
#include "shell/sdk/AndroidManager.h"
#include "shell/sdk/LoginUIManager.h"
#include "storage/UserDataManager.h"

ENGINE_COMPONENT(LoginInputField)
ENGINE_COMPONENT(LoginInfoTip)
ENGINE_COMPONENT(PhoneLoginDialog)
ENGINE_COMPONENT(RegistAccountDialog)
ENGINE_COMPONENT(ReSetAccountPswDialog)
ENGINE_COMPONENT(AdultSignDialog)
ENGINE_COMPONENT(PayDialog)

namespace {

constexpr float kTipSeconds = 3.0f;
constexpr const char* kSecretDot = "\u2022";
constexpr const char* kTakeAgreement = "请勾选协议";

constexpr std::int64_t kMobileLogin = 258;
constexpr std::int64_t kRegister = 259;
constexpr std::int64_t kAccountLogin = 260;
constexpr std::int64_t kResetPassword = 263;
constexpr std::int64_t kRealName = 266;
// The platform's codes for a banned account and a name already taken.
constexpr std::int64_t kAccountBanned = 1029;
constexpr std::int64_t kAccountExists = 1030;

/// A request callback that reaches the dialog only while it exists.
template <class Dialog>
AndroidManager::RequestBack BoundTo(Dialog* dialog, void (Dialog::*method)(std::int64_t, std::int64_t)) {
    return [alive = engine::Handle<Dialog>(dialog), method](std::int64_t key, std::int64_t val) {
        if (Dialog* target = alive.Get()) (target->*method)(key, val);
    };
}

AndroidManager* Bridge() {
    AndroidManager* bridge = AndroidManager::instance();
    if (!bridge) engine::LogError("no AndroidManager on the object \"LiveInAllScene\"");
    return bridge;
}

bool HasSdkLogin() {
    return !UserDataManager::Instance().GetLogin().userId.empty();
}

void OpenLogin() {
    if (auto* dialogs = LoginUIManager::instance()) dialogs->ShowLoginDialog();
}
void OpenRegist() {
    if (auto* dialogs = LoginUIManager::instance()) dialogs->ShowRegistDialog();
}
void OpenReset() {
    if (auto* dialogs = LoginUIManager::instance()) dialogs->ShowResetDialog();
}
void OpenPhoneLogin() {
    if (auto* dialogs = LoginUIManager::instance()) dialogs->ShowPhoneLoginDialog();
}

}  // namespace

// ---- the input line

void LoginInputField::Start() {
    if (entry) {
        entry->onChanged.Add(*this, [this](const std::string&) { OnInputValueChange(); });
        entry->onFocus.Add(*this, [this](bool) { Show(); });
    }
    OnInputValueChange();
}

void LoginInputField::OnInputValueChange() {
    if (filled) filled->colour.a = entry && !entry->text.empty() ? 1.0f : 0.0f;
    Show();
}

void LoginInputField::Show() {
    if (!label || !entry) return;
    if (entry->text.empty()) {
        label->key = placeholderKey;
        label->text.clear();
    } else {
        label->key.clear();
        std::string shown;
        if (secret) {
            for (char byte : entry->text)
                if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) shown += kSecretDot;
        } else {
            shown = entry->text;
        }
        label->text = shown;
    }
    if (entry->IsFocused()) label->text += "|";
    // The placeholder is lighter than what the player typed.
    label->colour.a = entry->text.empty() ? 0.55f : 1.0f;
}

// ---- shared

bool LoginDialogBase::AgreementTaken() {
    if (protolTg && protolTg->isOn) return true;
    Tip(kTakeAgreement);
    return false;
}

void LoginDialogBase::Tip(const std::string& text) {
    if (auto* dialogs = LoginUIManager::instance()) return dialogs->ShowTip(text, kTipSeconds);
    NetHooks::ShowToast(text, kTipSeconds);
}

void LoginDialogBase::SwitchTo(void (*open)()) {
    open();
    GetNode().SetActive(false);
}

template <class Dialog>
void LoginDialogBase::Bind(const engine::Handle<UIButton>& button, void (Dialog::*show)()) {
    if (!button) return;
    button->AddListener([alive = engine::Handle<Dialog>(static_cast<Dialog*>(this)), show](UIButton&) {
        if (Dialog* dialog = alive.Get()) (dialog->*show)();
    });
}

template <class Dialog>
void LoginDialogBase::BindCommit(void (Dialog::*commit)()) {
    Bind(commitBtn, commit);
}

// ---- account login

void LoginInfoTip::Start() {
    BindCommit(&LoginInfoTip::OnCommitClick);
    Bind(registBtn, &LoginInfoTip::ShowRegistDialog);
    Bind(resetBtn, &LoginInfoTip::ShowReSetDialog);
    Bind(phoneLoginBtn, &LoginInfoTip::ShowPhoneLoginDialog);
}

void LoginInfoTip::ShowRegistDialog() {
    SwitchTo(OpenRegist);
}

void LoginInfoTip::ShowReSetDialog() {
    SwitchTo(OpenReset);
}

void LoginInfoTip::ShowPhoneLoginDialog() {
    SwitchTo(OpenPhoneLogin);
}

void LoginInfoTip::OnCommitClick() {
    if (!AgreementTaken()) return;
    AndroidManager* bridge = Bridge();
    if (!bridge) return;
    ShowWaiting();
    bridge->LoginAccount(phoneInput ? phoneInput->Text() : std::string(), pswInput ? pswInput->Text() : std::string(),
                         BoundTo(this, &LoginInfoTip::OnDone));
}

void LoginInfoTip::OnDone(std::int64_t key, std::int64_t val) {
    if (key == kAccountLogin && val == 0) LoginMgr::Inst().TryEntryGame();
}

// ---- verify code

void VerifyCodeDialog::OnEnable() {
    // The countdown survives hiding; it goes on where it stopped.
    if (wordBackCD > 0)
        StartRoutine(WordBackCDCor());
    else if (wordBackCDRoot)
        wordBackCDRoot->SetActive(false);
}

void VerifyCodeDialog::GetPhoneBackCode() {
    if (wordBackCD > 0) return;
    AndroidManager* bridge = Bridge();
    if (!bridge) return;
    bridge->GetPhoneCode(Phone(), nullptr);
    wordBackCD = kCodeCooldownSeconds;
    StartRoutine(WordBackCDCor());
}

engine::Routine VerifyCodeDialog::WordBackCDCor() {
    if (wordBackCDRoot) wordBackCDRoot->SetActive(true);
    if (codeBtn) codeBtn->GetNode().SetActive(false);
    while (wordBackCD > 0) {
        if (wordBackCDTxt) wordBackCDTxt->text = std::to_string(static_cast<int>(wordBackCD)) + "s";
        co_await engine::Seconds(1.0f);
        wordBackCD -= 1;
    }
    if (wordBackCDRoot) wordBackCDRoot->SetActive(false);
    if (codeBtn) codeBtn->GetNode().SetActive(true);
}

// ---- phone login

void PhoneLoginDialog::Start() {
    BindCommit(&PhoneLoginDialog::OnCommitClick);
    Bind(codeBtn, &VerifyCodeDialog::GetPhoneBackCode);
    Bind(accountLoginBtn, &PhoneLoginDialog::ShowAccountLoginDialog);
}

void PhoneLoginDialog::ShowAccountLoginDialog() {
    SwitchTo(OpenLogin);
}

void PhoneLoginDialog::OnCommitClick() {
    if (!AgreementTaken()) return;
    AndroidManager* bridge = Bridge();
    if (!bridge) return;
    ShowWaiting();
    bridge->Login(Phone(), pswInput ? pswInput->Text() : std::string(), BoundTo(this, &PhoneLoginDialog::OnDone));
}

void PhoneLoginDialog::OnDone(std::int64_t key, std::int64_t val) {
    if (key == kMobileLogin && val == 0) LoginMgr::Inst().TryEntryGame();
}

// ---- registration

bool RegistAccountDialog::IsValidAccount(const std::string& account) {
    static const std::regex kRule("^(?=.*[a-zA-Z]).{4,16}$");
    return std::regex_match(account, kRule);
}

bool RegistAccountDialog::IsValidPassword(const std::string& password) {
    static const std::regex kRule("^(?=.*\\d)(?=.*[a-zA-Z]).{8,12}$");
    return std::regex_match(password, kRule);
}

void RegistAccountDialog::Start() {
    BindCommit(&RegistAccountDialog::OnCommitClick);
    Bind(accountLoginBtn, &RegistAccountDialog::ShowAccountLoginDialog);
}

void RegistAccountDialog::ShowAccountLoginDialog() {
    SwitchTo(OpenLogin);
}

void RegistAccountDialog::OnCommitClick() {
    if (!AgreementTaken()) return;
    const std::string account = accountInput ? accountInput->Text() : std::string();
    const std::string password = pswInput ? pswInput->Text() : std::string();
    if (!IsValidAccount(account)) return Tip("账号必须包含字母，长度4-16位");
    if (!IsValidPassword(password)) return Tip("密码必须包含字母和数字，长度8-12位");
    AndroidManager* bridge = Bridge();
    if (!bridge) return;
    ShowWaiting();
    bridge->Regist(account, password, BoundTo(this, &RegistAccountDialog::OnDone));
}

void RegistAccountDialog::OnDone(std::int64_t key, std::int64_t val) {
    if (key != kRegister) return;
    if (val == kAccountBanned || val == kAccountExists) return Tip("抱歉，该用户名不可用");
    if (val == 0) ShowAccountLoginDialog();
}

// ---- password reset

void ReSetAccountPswDialog::Start() {
    BindCommit(&ReSetAccountPswDialog::OnCommitClick);
    Bind(codeBtn, &VerifyCodeDialog::GetPhoneBackCode);
    Bind(accountLoginBtn, &ReSetAccountPswDialog::ShowAccountLoginDialog);
}

void ReSetAccountPswDialog::ShowAccountLoginDialog() {
    SwitchTo(OpenLogin);
}

void ReSetAccountPswDialog::OnCommitClick() {
    if (!AgreementTaken()) return;
    if (!HasSdkLogin()) return Tip("须先登录");
    AndroidManager* bridge = Bridge();
    if (!bridge) return;
    ShowWaiting();
    bridge->ReSetPSW(pswInput ? pswInput->Text() : std::string(),
                     phoneBackCodeInput ? phoneBackCodeInput->Text() : std::string(),
                     BoundTo(this, &ReSetAccountPswDialog::OnResetPSWDone));
}

void ReSetAccountPswDialog::OnResetPSWDone(std::int64_t key, std::int64_t val) {
    if (key == kResetPassword && val == 0) ShowAccountLoginDialog();
}

// ---- real name

void PayDialog::Start() {
    const engine::Handle<PayDialog> alive(this);
    for (auto [button, kind] : {std::pair{alPayBtn, kAlPay}, std::pair{wecPayBtn, kWecPay}}) {
        if (!button) continue;
        button->AddListener([alive, kind](UIButton&) {
            if (PayDialog* dialog = alive.Get()) dialog->OnClickPlayTP(kind);
        });
    }
}

void AdultSignDialog::Start() {
    BindCommit(&AdultSignDialog::CommitClick);
}

void AdultSignDialog::CommitClick() {
    if (!HasSdkLogin()) return;
    AndroidManager* bridge = Bridge();
    if (!bridge) return;
    ShowWaiting();
    bridge->AdultFilt(nameInput ? nameInput->Text() : std::string(), idInput ? idInput->Text() : std::string(),
                      UserDataManager::Instance().GetLogin().userId, BoundTo(this, &AdultSignDialog::OnDone));
}

void AdultSignDialog::OnDone(std::int64_t key, std::int64_t val) {
    if (key != kRealName || val != 0) return;
    GetNode().SetActive(false);
    Tip("实名成功");
    LoginMgr::Inst().TryEntryGame();
}
