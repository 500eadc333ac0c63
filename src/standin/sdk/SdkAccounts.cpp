// The stand-in SDK's account road: registration and login by account name and password, login by phone and verify
// code, password reset and real-name verification. Accounts are kept in DATA/sdk/, readable only by the owner, with
// salted password digests; verify codes are "sent" as a toast of the SDK's own.

#include <openssl/rand.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/assets/StringTable.h"
#include "engine/core/Log.h"
#include "standin/sdk/SdkCall.h"
#include "standin/sdk/StandInSdk.h"
#include "standin/server/Secrets.h"

namespace standin {
namespace {

using engine::Json;

constexpr std::size_t kIdBytes = 8;
constexpr int kVerifyCodeDigits = 6;
constexpr std::size_t kMaxAccount = 16;
constexpr std::size_t kMinAccount = 4;
constexpr std::size_t kMinPassword = 8;
constexpr std::size_t kMaxPassword = 16;
constexpr std::size_t kIdCardLength = 18;

// The platform's account codes.
constexpr std::int64_t kFailed = 1;
constexpr const char* kBadParameter = "parameter not valid:1019";
constexpr const char* kAccountExists = "account exists:1030";
constexpr const char* kWrongPassword = "account or password wrong:1044";
constexpr const char* kWrongCode = "phone or verify code wrong:1045";
constexpr const char* kPasswordRule = "password breaks the rule:1046";
constexpr const char* kAccountRule = "account breaks the rule:1048";
constexpr const char* kBadVerifyCode = "verify code not valid:1032";
constexpr const char* kNoAccount = "account does not exist:1031";
constexpr const char* kRealNameFailed = "real-name verification failed:1071";
constexpr const char* kNoService = "no verification service:1060";

bool ValidAccount(const std::string& account) {
    static const std::regex kLetter("[A-Za-z]");
    return account.size() >= kMinAccount && account.size() <= kMaxAccount && std::regex_search(account, kLetter);
}

bool ValidPassword(const std::string& password) {
    static const std::regex kDigit("[0-9]");
    static const std::regex kLetter("[A-Za-z]");
    return password.size() >= kMinPassword && password.size() <= kMaxPassword && std::regex_search(password, kDigit) &&
           std::regex_search(password, kLetter);
}

std::string RandomCode() {
    unsigned char bytes[kVerifyCodeDigits];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a verify code");
    std::string code;
    for (unsigned char byte : bytes) code.push_back(static_cast<char>('0' + byte % 10));
    return code;
}

}  // namespace

std::optional<std::string> IdCardBirthDate(const std::string& idCard) {
    if (idCard.size() != kIdCardLength) return std::nullopt;
    static constexpr int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kChecks[] = "10X98765432";
    int sum = 0;
    for (std::size_t i = 0; i + 1 < kIdCardLength; ++i) {
        if (idCard[i] < '0' || idCard[i] > '9') return std::nullopt;
        sum += (idCard[i] - '0') * kWeights[i];
    }
    const char last = idCard.back() == 'x' ? 'X' : idCard.back();
    if (last != kChecks[sum % 11]) return std::nullopt;
    return idCard.substr(6, 8);
}

void StandInSdk::LoadAccounts() {
    std::ifstream in(accountFile_);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Json saved = Json::Parse(text.str());
        if (const Json* accounts = saved.Find("accounts"); accounts && accounts->IsObject()) {
            for (const auto& [name, account] : accounts->Members())
                accounts_[name] = Account{Member(account, "userId"), Member(account, "digest")};
        }
        if (const Json* phones = saved.Find("phones"); phones && phones->IsObject()) {
            for (const auto& [phone, userId] : phones->Members())
                if (userId.IsText()) phones_[phone] = userId.AsText();
        }
    } catch (const std::exception& error) {
        engine::LogWarning("sdk: the accounts cannot be read ({}); none are kept", error.what());
    }
}

void StandInSdk::SaveAccounts() {
    std::vector<Json::Member> accounts;
    for (const auto& [name, account] : accounts_)
        accounts.emplace_back(name, Json::Object({{"userId", Json(account.userId)}, {"digest", Json(account.digest)}}));
    std::vector<Json::Member> phones;
    for (const auto& [phone, userId] : phones_) phones.emplace_back(phone, Json(userId));
    WritePrivateFile(accountFile_, Json::Object({{"accounts", Json::Object(std::move(accounts))},
                                                 {"phones", Json::Object(std::move(phones))}})
                                       .Dump());
}

bool StandInSdk::KnowsUser(const std::string& userId) const {
    if (userId.empty()) return false;
    for (const auto& [name, account] : accounts_)
        if (account.userId == userId) return true;
    for (const auto& [phone, id] : phones_)
        if (id == userId) return true;
    for (const auto& [key, id] : identities_)
        if (id == userId) return true;
    return false;
}

bool StandInSdk::TakeVerifyCode(const std::string& phone, const std::string& code) {
    if (code.empty()) return false;
    for (auto it = verifyCodes_.begin(); it != verifyCodes_.end(); ++it) {
        if ((phone.empty() || it->first == phone) && it->second == code) {
            verifyCodes_.erase(it);
            return true;
        }
    }
    return false;
}

void StandInSdk::AnswerLogin(Json call, const std::string& userId, const std::string& extension) {
    if (!options_.makeToken) return Answer(std::move(call), kFailed, "no token service:1060", std::string());
    const Json info = Json::Object(
        {{"userId", Json(userId)}, {"unifiedToken", Json(options_.makeToken(userId))}, {"extension", Json(extension)}});
    Answer(std::move(call), 0, std::string(), info.Dump());
}

void StandInSdk::SendVerifyCode(Json call) {
    const std::string phone = Member(Parameters(call), "mobile");
    if (phone.empty()) return Answer(std::move(call), kFailed, kBadParameter, std::string());
    const std::string code = RandomCode();
    verifyCodes_[phone] = code;
    // A phone would get a text message; the stand-in shows the code where the player can read it.
    if (options_.screen) {
        std::string shown = engine::StringTable::Get().Text("Sdk_Verify_Code");
        if (const std::size_t at = shown.find("{0}"); at != std::string::npos) {
            shown.replace(at, 3, code);
        } else {
            shown += " " + code;
        }
        options_.screen->ShowToast(shown);
    }
    Answer(std::move(call), 0, std::string(), std::string());
}

void StandInSdk::MobileLogin(Json call) {
    const Json parameters = Parameters(call);
    const std::string phone = Member(parameters, "mobile");
    if (!TakeVerifyCode(phone, Member(parameters, "verifyCode")))
        return Answer(std::move(call), kFailed, kWrongCode, std::string());
    auto found = phones_.find(phone);
    if (found == phones_.end()) {
        found = phones_.emplace(phone, "phone-" + RandomHex(kIdBytes)).first;
        SaveAccounts();
    }
    AnswerLogin(std::move(call), found->second, "phone");
}

void StandInSdk::RegisterAccount(Json call) {
    const Json parameters = Parameters(call);
    const std::string account = Member(parameters, "account");
    const std::string password = Member(parameters, "pwd");
    if (!ValidAccount(account)) return Answer(std::move(call), kFailed, kAccountRule, std::string());
    if (!ValidPassword(password)) return Answer(std::move(call), kFailed, kPasswordRule, std::string());
    if (accounts_.contains(account)) return Answer(std::move(call), kFailed, kAccountExists, std::string());
    const std::string userId = "account-" + RandomHex(kIdBytes);
    accounts_[account] = Account{userId, HashPassword(password)};
    SaveAccounts();
    Track("sdk_register", "{}");
    AnswerLogin(std::move(call), userId, "account");
}

void StandInSdk::AccountLogin(Json call) {
    const Json parameters = Parameters(call);
    const auto found = accounts_.find(Member(parameters, "account"));
    // One answer for a wrong name and a wrong password, so that names cannot be tried out.
    if (found == accounts_.end() || !CheckPassword(Member(parameters, "pwd"), found->second.digest))
        return Answer(std::move(call), kFailed, kWrongPassword, std::string());
    AnswerLogin(std::move(call), found->second.userId, "account");
}

void StandInSdk::ResetPassword(Json call) {
    const Json parameters = Parameters(call);
    const std::string userId = Member(parameters, "userId");
    const std::string password = Member(parameters, "pwd");
    auto found = std::find_if(accounts_.begin(), accounts_.end(),
                              [&](const auto& entry) { return entry.second.userId == userId; });
    if (found == accounts_.end()) return Answer(std::move(call), kFailed, kNoAccount, std::string());
    if (!ValidPassword(password)) return Answer(std::move(call), kFailed, kPasswordRule, std::string());
    if (!TakeVerifyCode(std::string(), Member(parameters, "verifyCode")))
        return Answer(std::move(call), kFailed, kBadVerifyCode, std::string());
    found->second.digest = HashPassword(password);
    SaveAccounts();
    Answer(std::move(call), 0, std::string(), std::string());
}

void StandInSdk::VerifyRealName(Json call) {
    const Json parameters = Parameters(call);
    const std::string userId = Member(parameters, "userId");
    const std::optional<std::string> birthDate = IdCardBirthDate(Member(parameters, "idCard"));
    if (!KnowsUser(userId) || Member(parameters, "idName").empty() || !birthDate)
        return Answer(std::move(call), kFailed, kRealNameFailed, std::string());
    if (!options_.recordRealName || !options_.makeToken)
        return Answer(std::move(call), kFailed, kNoService, std::string());
    const std::optional<std::int32_t> age = options_.recordRealName(options_.makeToken(userId), *birthDate);
    if (!age) return Answer(std::move(call), kFailed, kRealNameFailed, std::string());
    const Json info =
        Json::Object({{"realNameAuthStatus", Json(1)}, {"openRealNameAuth", Json(1)}, {"age", Json(*age)}});
    Answer(std::move(call), 0, std::string(), info.Dump());
}

}  // namespace standin
