#include "standin/sdk/StandInSdk.h"

#include <openssl/rand.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "standin/sdk/SdkCall.h"

namespace standin {
namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr const char* kIdentityFileName = "sdk-identities.json";
constexpr const char* kAnalyticsFileName = "sdk-analytics.jsonl";
constexpr const char* kGuestKey = "guest";
constexpr const char* kGoogleKey = "google";
constexpr std::size_t kIdBytes = 8;
// The application class's calls answer to the game's main bridge object.
constexpr const char* kBridgeObject = "AndMgr";

std::string RandomId() {
    unsigned char bytes[kIdBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a platform user id");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0xf]);
    }
    return text;
}

/// Writes a file that only its owner may read, in one piece: a crash leaves the old file or the new one.
void WritePrivate(const fs::path& file, const std::string& text) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path partial = file.string() + ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) throw std::runtime_error("cannot write " + partial.string());
    }
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
    fs::rename(partial, file, error);
    if (error) throw std::runtime_error("cannot keep " + file.string() + ": " + error.message());
}

}  // namespace

StandInSdk::StandInSdk(Options options)
    : options_(std::move(options)),
      identityFile_(options_.folder / kIdentityFileName),
      analyticsFile_(options_.folder / kAnalyticsFileName),
      accountFile_(options_.folder / "sdk-accounts.json") {
    LoadIdentities();
    LoadAccounts();
}

void StandInSdk::LoadIdentities() {
    std::ifstream in(identityFile_);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Json saved = Json::Parse(text.str());
        for (const char* key : {kGuestKey, kGoogleKey}) {
            const std::string id = Member(saved, key);
            // Only ids this SDK could have made are taken back; anything else is made anew.
            if (id.size() == 2 * kIdBytes + std::string_view(key).size() + 1) identities_[key] = id;
        }
    } catch (const std::exception& error) {
        engine::LogWarning("sdk: the identities cannot be read ({}); new ones are made", error.what());
    }
}

void StandInSdk::SaveIdentities() {
    std::vector<Json::Member> members;
    for (const auto& [key, id] : identities_) members.emplace_back(key, Json(id));
    WritePrivate(identityFile_, Json::Object(std::move(members)).Dump());
}

std::string StandInSdk::IdentityOf(int channel) {
    const std::string key = channel == kGoogleChannel ? kGoogleKey : kGuestKey;
    auto found = identities_.find(key);
    if (found != identities_.end()) return found->second;
    const std::string id = key + "-" + RandomId();
    identities_[key] = id;
    SaveIdentities();
    return id;
}

void StandInSdk::Inject(std::int64_t reqId, InjectedFailure failure) {
    failures_[reqId] = std::move(failure);
}

void StandInSdk::Heal(std::int64_t reqId) {
    failures_.erase(reqId);
}

void StandInSdk::InjectFromText(const std::string& text) {
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        if (item.empty()) continue;
        const std::size_t colon = item.find(':');
        std::int64_t reqId = 0;
        const std::string idText = item.substr(0, colon);
        auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), reqId);
        if (error != std::errc() || end != idText.data() + idText.size())
            throw std::invalid_argument("an SDK failure names a request id, such as 261 or 261:1028, not " + item);
        // Each mention is one failure: "261,261" fails the first two channel logins.
        auto [found, added] = failures_.try_emplace(reqId, InjectedFailure{.times = 0});
        ++found->second.times;
        if (colon != std::string::npos) found->second.msg = "injected failure:" + item.substr(colon + 1);
    }
}

std::optional<InjectedFailure> StandInSdk::FailureFor(std::int64_t reqId) {
    auto found = failures_.find(reqId);
    if (found == failures_.end()) return std::nullopt;
    InjectedFailure failure = found->second;
    if (found->second.times > 0 && --found->second.times == 0) failures_.erase(found);
    return failure;
}

void StandInSdk::CallSDKMethod(const std::string& message) {
    Json call;
    try {
        call = Json::Parse(message);
    } catch (const std::exception& error) {
        throw std::invalid_argument(std::string("the SDK cannot read the request: ") + error.what());
    }
    const Json* request = call.IsObject() ? call.Find("request") : nullptr;
    if (!request || !request->IsObject()) throw std::invalid_argument("the SDK's request has no request part");
    const std::int64_t reqId = RequestId(call);
    const std::optional<InjectedFailure> failure = FailureFor(reqId);
    if (failure && failure->refuse) throw std::runtime_error("the SDK's activity is not there");
    if (failure) return Answer(std::move(call), failure->code, failure->msg, std::string());

    switch (reqId) {
        case kInit: {
            const std::string starter = Member(call, "scenitName");
            Answer(std::move(call), 0, std::string(), std::string());
            // The SDK learns the device's country as it starts, and tells the object that started it, unasked.
            Answer(Json::Object({{"scenitName", Json(starter)},
                                 {"methodName", Json("OnReceiveAndroidMsg")},
                                 {"request", Json::Object({{"reqId", Json(kCountryNotice)},
                                                           {"fun", Json("kKzrCountryCode")},
                                                           {"param", Json()}})},
                                 {"response", Json()}}),
                   0, std::string(), options_.country);
            return;
        }
        case kChannelLogin: {
            const std::string channel = Member(Parameters(call), "loginType");
            if (channel == std::to_string(kGuestChannel)) return AnswerChannelLogin(std::move(call), kGuestChannel);
            if (channel == std::to_string(kGoogleChannel)) return AnswerChannelLogin(std::move(call), kGoogleChannel);
            return Answer(std::move(call), 1, "channel not offered:1051", std::string());
        }
        case kVerifyCode:
            return SendVerifyCode(std::move(call));
        case kMobileLogin:
            return MobileLogin(std::move(call));
        case kRegister:
            return RegisterAccount(std::move(call));
        case kAccountLogin:
            return AccountLogin(std::move(call));
        case kResetPassword:
            return ResetPassword(std::move(call));
        case kRealName:
            return VerifyRealName(std::move(call));
        case kPay:
            return AskPay(std::move(call));
        case kRewardAdvert:
            return AskAdvert(std::move(call));
        case kShare:
            return AskShare(std::move(call));
        case kLaunchWeb:
            return AskWeb(std::move(call));
        case kLogout:
        case kRoleData:
        case kAdvertInit:
        case kAdvertPersonalise:
            return Answer(std::move(call), 0, std::string(), std::string());
        default:
            return Answer(std::move(call), -1, "unknown function:1021", std::string());
    }
}

void StandInSdk::Answer(Json call, std::int64_t code, const std::string& msg, const std::string& result) {
    call.Set("response", Json::Object({{"code", Json(code)}, {"msg", Json(msg)}, {"result", Json(result)}}));
    const std::string object = Member(call, "scenitName");
    const std::string method = Member(call, "methodName");
    if (options_.deliver) options_.deliver(object, method, call.Dump());
}

void StandInSdk::AnswerChannelLogin(Json call, int channel) {
    const std::string userId = IdentityOf(channel);
    if (!options_.makeToken) return Answer(std::move(call), 1, "no token service:1060", std::string());
    const Json info = Json::Object({{"userId", Json(userId)},
                                    {"unifiedToken", Json(options_.makeToken(userId))},
                                    {"extension", Json(channel == kGoogleChannel ? kGoogleKey : kGuestKey)}});
    Track("sdk_login", Json::Object({{"channel", Json(channel)}}).Dump());
    Answer(std::move(call), 0, std::string(), info.Dump());
}

void StandInSdk::AskPay(Json call) {
    const Json pay = Parameters(call);
    const std::string orderId = Member(pay, "orderID");
    if (!options_.screen) return Answer(std::move(call), kCancelledCode, "no screen:1000", "payment cancelled");
    // The sheet names the product and its price as the store lists them: the price in the request is only the
    // game's placeholder. A product the store does not list is shown by the name it was asked for, with no price.
    const std::string productId = Member(pay, "productId");
    const std::optional<StoreListing> listed = options_.listing ? options_.listing(productId) : std::nullopt;
    auto shared = std::make_shared<Json>(std::move(call));
    options_.screen->ShowSheet(SheetRequest{
        .kind = SheetRequest::Kind::Pay,
        .titleKey = "Sdk_Pay_Title",
        .messageKey = listed ? "Sdk_Pay_Desc" : "Sdk_Pay_Unlisted",
        .arguments = listed ? std::vector<std::string>{listed->name, listed->price}
                            : std::vector<std::string>{Member(pay, "productName")},
        .confirmKey = "Sdk_Pay_Confirm",
        .decide =
            [this, shared, orderId](bool paid) {
                Track(paid ? "sdk_pay_paid" : "sdk_pay_cancelled", Json::Object({{"order", Json(orderId)}}).Dump());
                auto answer = [this, shared, orderId, paid] {
                    if (paid) return Answer(std::move(*shared), 0, std::string(), orderId);
                    Answer(std::move(*shared), kCancelledCode, "payment cancelled:-1", "payment cancelled");
                };
                // The platform tells the pay server first, as it would, and then the game.
                if (!options_.decidePayment || orderId.empty()) return answer();
                options_.decidePayment(orderId, paid, std::move(answer));
            },
    });
}

Json StandInSdk::AdvertCall() const {
    return Json::Object(
        {{"scenitName", Json(kBridgeObject)},
         {"methodName", Json("OnReceiveAndroidMsg")},
         {"request", Json::Object({{"reqId", Json(kRewardAdvert)}, {"fun", Json("ShowAd")}, {"param", Json()}})},
         {"response", Json()}});
}

void StandInSdk::AskAdvert(Json call) {
    if (!options_.screen) return Answer(std::move(call), kCancelledCode, "no screen:1000", "advert not shown");
    auto shared = std::make_shared<Json>(std::move(call));
    options_.screen->ShowSheet(SheetRequest{
        .kind = SheetRequest::Kind::Advert,
        .titleKey = "Sdk_Advert_Title",
        .messageKey = "Sdk_Advert_Desc",
        .arguments = {},
        .confirmKey = "Sdk_Advert_Confirm",
        .decide =
            [this, shared](bool watched) {
                Track(watched ? "sdk_advert_watched" : "sdk_advert_closed", "{}");
                if (watched) return Answer(std::move(*shared), 0, std::string(), std::string());
                Answer(std::move(*shared), kCancelledCode, "advert closed:-1", "advert closed");
            },
    });
}

void StandInSdk::AskShare(Json call) {
    const Json share = Parameters(call);
    if (!options_.screen) return Answer(std::move(call), kCancelledCode, "no screen:1000", "not shared");
    auto shared = std::make_shared<Json>(std::move(call));
    options_.screen->ShowSheet(SheetRequest{
        .kind = SheetRequest::Kind::Share,
        .titleKey = "Sdk_Share_Title",
        .messageKey = "Sdk_Share_Desc",
        .arguments = {Member(share, "title"), Member(share, "text")},
        .confirmKey = "Sdk_Share_Confirm",
        .decide =
            [this, shared](bool done) {
                Track(done ? "sdk_share_done" : "sdk_share_cancelled", "{}");
                if (done) return Answer(std::move(*shared), 0, std::string(), std::string());
                Answer(std::move(*shared), kCancelledCode, "share cancelled:-1", "not shared");
            },
    });
}

// A phone would leave the game for its browser; the stand-in names the page on a sheet and stays.
void StandInSdk::AskWeb(Json call) {
    const std::string url = Member(Parameters(call), "url");
    if (!options_.screen) return Answer(std::move(call), 0, std::string(), std::string());
    auto asked = std::make_shared<Json>(std::move(call));
    options_.screen->ShowSheet(SheetRequest{
        .kind = SheetRequest::Kind::Web,
        .titleKey = "Sdk_Web_Title",
        .messageKey = "Sdk_Web_Desc",
        .arguments = {url},
        .confirmKey = "Sdk_Web_Confirm",
        .decide =
            [this, asked](bool) {
                Track("sdk_web_opened", "{}");
                Answer(std::move(*asked), 0, std::string(), std::string());
            },
    });
}

void StandInSdk::CallStatic(const std::string& method, const std::vector<std::string>& arguments) {
    const auto argument = [&arguments](std::size_t index) {
        return index < arguments.size() ? arguments[index] : std::string();
    };
    if (auto failure = FailureFor(-1); failure && failure->refuse)
        throw std::runtime_error("the SDK class is not there");
    if (method == "ShowToast") {
        if (options_.screen) options_.screen->ShowToast(argument(0));
        return;
    }
    if (method == "ShowAd") {
        if (auto failure = FailureFor(kRewardAdvert))
            return Answer(AdvertCall(), failure->code, failure->msg, std::string());
        return AskAdvert(AdvertCall());
    }
    if (method == "TASDKTrack") return Track(argument(0), argument(1).empty() ? "{}" : argument(1));
    if (method == "NewRoleCreate") return Track("sdk_new_role", "{}");
    // The account name is the platform user id: it is written, as the platform's own report would carry it.
    if (method == "AfterLogin") return Track("sdk_after_login", Json::Object({{"account", Json(argument(0))}}).Dump());
    throw std::invalid_argument("the SDK class has no method " + method);
}

void StandInSdk::Track(const std::string& event, const std::string& parameters) {
    Json line = Json::Object({{"event", Json(event)}});
    try {
        line.Set("parameters", Json::Parse(parameters));
    } catch (const std::exception&) {
        line.Set("parameters", Json(parameters));
    }
    std::error_code error;
    fs::create_directories(analyticsFile_.parent_path(), error);
    std::ofstream out(analyticsFile_, std::ios::app);
    if (!out || !(out << line.Dump() << '\n')) engine::LogWarning("sdk: analytics cannot be written");
}

}  // namespace standin
