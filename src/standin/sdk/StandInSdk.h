#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fields/Json.h"
#include "standin/sdk/StoreCatalogue.h"

namespace standin {

/// What a simulated sheet asks the player: a title, a message whose "{0}", "{1}"... take `arguments`, and a choice
/// to go on or cancel, all given as string keys. `decide` is called once with the player's choice.
struct SheetRequest {
    enum class Kind { Pay, Advert, Share, Web };
    Kind kind = Kind::Pay;
    std::string titleKey;
    std::string messageKey;
    std::vector<std::string> arguments;
    std::string confirmKey;
    std::function<void(bool confirmed)> decide;
};

/// Where the stand-in SDK draws: its sheets and its toasts. The game's side of the screen never sees them.
class ISdkScreen {
public:
    virtual ~ISdkScreen() = default;
    virtual void ShowSheet(SheetRequest request) = 0;
    virtual void ShowToast(const std::string& text) = 0;
};

/// A failure that a test asks for: the next answers of a function (by request id) carry this code and message, and
/// `refuse` makes the hand-over itself fail, as a missing activity would.
struct InjectedFailure {
    std::int64_t code = 1;
    std::string msg = "injected failure:1028";
    bool refuse = false;
    /// How many requests it hits; negative for all of them.
    int times = -1;
};

/// The stand-in for the phone's platform SDK: it takes the bridge's requests as text and answers each on a later
/// frame, by the scene object named in the request. It keeps a guest identity and a Google identity that last across
/// starts, hands out login tokens that the server accepts, shows payments, adverts and shares as sheets that are
/// plainly simulated, sends the country notice after its start-up, and writes analytics to a local file. Nothing
/// leaves the machine.
class StandInSdk {
public:
    struct Options {
        /// Where the identities and the analytics file are kept.
        std::filesystem::path folder;
        /// The login token the server accepts for a platform user id.
        std::function<std::string(const std::string& userId)> makeToken;
        /// Delivers an answer to the named object's method on a later frame of the main thread.
        std::function<void(const std::string& object, const std::string& method, const std::string& text)> deliver;
        /// Tells the pay server the platform's word on an order, paid or not; `told` runs once the server has heard it
        /// (or could not be reached), and the game hears of the payment only then.
        std::function<void(const std::string& orderId, bool paid, std::function<void()> told)> decidePayment;
        /// The country the device is in, sent in the notice after start-up.
        std::string country = "US";
        ISdkScreen* screen = nullptr;
        /// The platform's word to the account-verification service that a login token's account passed
        /// real-name verification with this date of birth ("YYYYMMDD"); the age, or nothing when it was refused.
        std::function<std::optional<std::int32_t>(const std::string& unifiedToken, const std::string& birthDate)>
            recordRealName;
        /// The store's listing of a product by its id, which the payment sheet shows in place of the game's word on
        /// it; nothing for a product the store does not list.
        std::function<std::optional<StoreListing>(const std::string& productId)> listing;
    };

    static constexpr std::int64_t kInit = 256;
    static constexpr std::int64_t kVerifyCode = 257;
    static constexpr std::int64_t kMobileLogin = 258;
    static constexpr std::int64_t kRegister = 259;
    static constexpr std::int64_t kAccountLogin = 260;
    static constexpr std::int64_t kResetPassword = 263;
    static constexpr std::int64_t kRealName = 266;
    static constexpr std::int64_t kChannelLogin = 261;
    static constexpr std::int64_t kLogout = 262;
    static constexpr std::int64_t kPay = 267;
    static constexpr std::int64_t kRoleData = 269;
    static constexpr std::int64_t kLaunchWeb = 271;
    static constexpr std::int64_t kAdvertInit = 272;
    static constexpr std::int64_t kRewardAdvert = 273;
    static constexpr std::int64_t kAdvertPersonalise = 274;
    static constexpr std::int64_t kShare = 275;
    static constexpr std::int64_t kCountryNotice = 999;
    static constexpr int kGuestChannel = 5;
    static constexpr int kGoogleChannel = 4;
    static constexpr std::int64_t kCancelledCode = 1;

    explicit StandInSdk(Options options);

    /// The activity's "CallSDKMethod". Throws when the request cannot be taken (an injected refusal, or a text that
    /// is no request).
    void CallSDKMethod(const std::string& message);
    /// The application class's static methods: "ShowToast", "ShowAd", "NewRoleCreate", "TASDKTrack", "AfterLogin".
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments);

    /// Makes the requests of one function fail; `Heal` ends it.
    void Inject(std::int64_t reqId, InjectedFailure failure);
    void Heal(std::int64_t reqId);
    /// Reads "261:1028,267" (request ids, each with an optional error number) into failures that each hit one
    /// request; empty is none.
    void InjectFromText(const std::string& text);

    /// The user id of a channel's identity, made and kept at its first login.
    std::string IdentityOf(int channel);
    const std::filesystem::path& AnalyticsFile() const { return analyticsFile_; }

private:
    void Answer(engine::Json call, std::int64_t code, const std::string& msg, const std::string& result);
    void AnswerChannelLogin(engine::Json call, int channel);
    void AskPay(engine::Json call);
    void AskAdvert(engine::Json call);
    void AskShare(engine::Json call);
    void AskWeb(engine::Json call);
    void Track(const std::string& event, const std::string& parameters);
    // The account road of the older login dialogs: accounts by name and password, phones by verify code.
    void SendVerifyCode(engine::Json call);
    void MobileLogin(engine::Json call);
    void RegisterAccount(engine::Json call);
    void AccountLogin(engine::Json call);
    void ResetPassword(engine::Json call);
    void VerifyRealName(engine::Json call);
    /// Answers a login with the identity's record and a token the server accepts.
    void AnswerLogin(engine::Json call, const std::string& userId, const std::string& extension);
    /// Takes a verify code sent to the phone (any phone when empty); each code serves once.
    bool TakeVerifyCode(const std::string& phone, const std::string& code);
    bool KnowsUser(const std::string& userId) const;
    void LoadAccounts();
    void SaveAccounts();
    std::optional<InjectedFailure> FailureFor(std::int64_t reqId);
    void LoadIdentities();
    void SaveIdentities();
    /// An advert asked for through the static call answers as request 273 of the bridge's own object.
    engine::Json AdvertCall() const;

    Options options_;
    std::filesystem::path identityFile_;
    std::filesystem::path analyticsFile_;
    std::map<std::string, std::string> identities_;
    std::map<std::int64_t, InjectedFailure> failures_;

    struct Account {
        std::string userId;
        /// A salted digest; the password itself is never kept.
        std::string digest;
    };
    std::filesystem::path accountFile_;
    std::map<std::string, Account> accounts_;
    /// Phone number to the user id made at its first login.
    std::map<std::string, std::string> phones_;
    /// Verify codes sent and not yet used, by phone number.
    std::map<std::string, std::string> verifyCodes_;
};

/// The date of birth ("YYYYMMDD") in an 18-character identity card number whose check character is right.
std::optional<std::string> IdCardBirthDate(const std::string& idCard);

}  // namespace standin
