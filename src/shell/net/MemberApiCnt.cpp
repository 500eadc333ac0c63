#include "shell/net/MemberApiCnt.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/util/MathUtil.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/NetHooks.h"
#include "shell/net/NetSettings.h"
#include "shell/net/TipConst.h"
#include "shell/net/records/LoginMessages.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "shell/sdk/AndMgr.h"
#include "storage/StoredClasses.h"
#include "storage/UserDataManager.h"
#include "storage/Vlt.h"

using Qv::RDCenter::MD5Encrypt;
using Qv::RDCenter::TimeHelper;

namespace {

const SignedRoad kBusinessRoad{.errorPrefix = "请求"};

std::string NewGuid() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for an account name");
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

void RegisterStoredRecord() {
    static const bool registered = [] {
        Kvt::StoredClasses::Register<IMemberApiInfo>("IMemberApiInfo");
        return true;
    }();
    (void)registered;
}

}  // namespace

MemberApiCnt::MemberApiCnt() {
    Data_def.AccountName = NewGuid();
    Data_def.pwd = MD5Encrypt::Encrypt(std::to_string(TimeHelper::GetTimeStamp()));
}

void MemberApiCnt::Init() {
    const NetSettings& settings = NetSettings::Current();
    _httpHelper = std::make_unique<HTTPHelper>(settings.serverHost, settings.trustFile);
    Load();
}

void MemberApiCnt::Load() {
    RegisterStoredRecord();
    Data = Kvt::Vlt::HasKey(Key) ? Kvt::Vlt::GetObject<IMemberApiInfo>(Key, Data_def) : Data_def;
}

bool MemberApiCnt::Save() {
    RegisterStoredRecord();
    return Kvt::Vlt::SetObject(Key, Data, true);
}

void MemberApiCnt::SetAccountName(const std::string& accountName, const std::optional<std::string>& password) {
    Data.AccountName = accountName;
    if (password) Data.pwd = *password;
    Save();
}

std::int64_t MemberApiCnt::GetUid_l() const {
    auto uid = ParseDecimal64(Data.Uid);
    if (!uid) throw std::runtime_error("uid=" + Data.Uid + " 不能转换成long");
    return *uid;
}

std::int64_t MemberApiCnt::GetClientNow(const std::optional<ServerClientTime>& pair) {
    if (!pair) {
        engine::LogWarning("请先获得校验时间");
        throw std::runtime_error("请先获得校验时间");
    }
    return pair->Estimate();
}

engine::Promise<void> MemberApiCnt::DoFrontInfo() {
    const int version = AndMgr::GetAppVersionCode();
    return _httpHelper->HTTPPost<IFrontInfoResponse>(fmt::format(kFrontInfoPath, version), std::string())
        .Then([this, version](const IFrontInfoResponse& reply) {
            auto serverTime = ParseDecimal64(reply.ServerTime.value_or(""));
            if (!serverTime) throw std::runtime_error("FrontInfo: 其他异常");
            webserver_s_cTime = ServerClientTime::Now(*serverTime);
            if (!reply.webHost.value_or("").empty()) {
                ReplaceURL_Web = *reply.webHost;
                _httpHelper->Url = ReplaceURL_Web;
                engine::LogWarning("ver={} 跳转到：{}", version, ReplaceURL_Web);
            }
            if (!reply.payHost.value_or("").empty()) ReplaceURL_Pay = *reply.payHost;
            if (!reply.wssHost.value_or("").empty()) ReplaceURL_Wss = *reply.wssHost;
        });
}

engine::Promise<void> MemberApiCnt::DoLogin(const std::string& tag) {
    const NetSettings& settings = NetSettings::Current();
    const auto& sdk = LoginMgr::Inst().sdkLoginInfo;
    std::optional<std::string> problem;
    if (!sdk) problem = "no SDK login record";
    if (!problem) problem = settings.PasswordAffixProblem();
    if (problem) {
        engine::LogError("登录请求无法建立: {}", *problem);
        return engine::Promise<void>::Rejected("登录请求无法建立: " + *problem);
    }
    SDKLoginRequest request{.SDKUid = sdk->userId,
                            .SDKToken = sdk->unifiedToken,
                            .Gid = settings.gameId,
                            .Sid = settings.serverId,
                            .ChannelID = settings.channelId,
                            .DeviceID = "Mobile_SDK_" + tag,
                            .TimeZone = settings.timeZone,
                            .OSType = 0,
                            .CVer = 1,
                            .LoginType = 3,
                            .Area = std::nullopt};
    return _httpHelper->HTTPPost<SDKLoginResponse>(kSdkLoginPath, request)
        .Then([this, userId = sdk->userId](const SDKLoginResponse& reply) {
            if (reply.Code != 0)
                throw std::runtime_error(fmt::format("登录错误,Code ={}  Msg={}", reply.Code, reply.Msg));
            ApplyLogin(reply, userId);
        });
}

void MemberApiCnt::ApplyLogin(const SDKLoginResponse& reply, const std::string& sdkUserId) {
    const NetSettings& settings = NetSettings::Current();
    _httpHelper->Token = reply.Token.value_or("");
    Data.Uid = reply.Uid.value_or("");
    Data.RoleId = reply.RoleId.value_or("");
    Data.RoleName = reply.RoleName.value_or("");
    Data.NewFlag = reply.NewFlag == 1;
    Data.Token = reply.Token.value_or("");
    Data.Expiration = reply.Expiration.value_or("");
    Data.RefreshToken = reply.RefreshToken.value_or("");
    Data.RefreshExpiration = reply.RefreshExpiration.value_or("");
    Data.pwd = MD5Encrypt::Encrypt(settings.passwordPrefix + sdkUserId + settings.passwordSuffix);
    Data.AccountName = sdkUserId;
    if (!Save()) engine::LogWarning("账号记录无法保存");
    IsLogin = true;
    engine::LogInfo("{}{}", std::string(44, '*'), Data.RoleId);
}

int MemberApiCnt::CheckTokenExpiration(const std::string& expiry) {
    auto moment = ParseIsoUtc(expiry);
    if (!moment) return -1;
    const std::int64_t left = *moment - TimeHelper::GetTimeStamp();
    if (left < 0) return -1;
    return left > kRefreshMarginSeconds ? 1 : 0;
}

engine::Promise<void> MemberApiCnt::DoCheckToken() {
    auto renew = [this] {
        Data.Token.clear();
        LoginMgr::Inst().hasNetLogin = false;
        return LoginMgr::Inst().NetLogin();
    };
    // A login whose token is gone, also after a renewal that failed, logs in again.
    if (Data.Token.empty()) return IsLogin ? renew() : engine::Promise<void>::Resolved();
    const int token = CheckTokenExpiration(Data.Expiration);
    if (token == 1) {
        _httpHelper->Token = Data.Token;
        return engine::Promise<void>::Resolved();
    }
    if (token == -1 && CheckTokenExpiration(Data.RefreshExpiration) == -1) return renew();
    _httpHelper->Token = std::nullopt;
    return DoRefreshToken(Data.RefreshToken);
}

engine::Promise<void> MemberApiCnt::DoRefreshToken(const std::string& refreshToken) {
    ShowWaiting();
    engine::Promise<void> promise;
    _httpHelper->HTTPPost<RefreshTokenResponse>(kRefreshTokenPath, RefreshTokenRequest{refreshToken})
        .Then([this, promise](const RefreshTokenResponse& reply) {
            if (reply.Code != 0) throw std::runtime_error(fmt::format("err:Code={}", reply.Code));
            _httpHelper->Token = reply.Token.value_or("");
            Data.Token = reply.Token.value_or("");
            Data.Expiration = reply.Expiration.value_or("");
            promise.Resolve();
            HideWaiting();
        })
        .Catch([promise](std::exception_ptr error) {
            promise.Reject(error);
            HideWaiting();
        });
    return promise;
}

engine::Promise<std::string> MemberApiCnt::RequestJson(std::int32_t protocol, std::string dataJson) {
    return RequestOperation(BusinessOperation::Raw(protocol), std::move(dataJson));
}

namespace {

void ToastFailure(const BusinessOperation& operation, std::optional<std::int32_t> code) {
    if (auto key = operation.ToastKey(code))
        NetHooks::ShowToast(NetHooks::Localise(*key), BusinessOperation::kToastSeconds);
}

}  // namespace

engine::Promise<std::string> MemberApiCnt::RequestOperation(BusinessOperation operation, std::string dataJson,
                                                            std::function<void(const std::string& data)> apply) {
    ShowWaiting();
    engine::Promise<std::string> promise;
    auto shared = std::make_shared<const BusinessOperation>(std::move(operation));
    DoCheckToken()
        .Then([this, shared, dataJson = std::move(dataJson)]() mutable {
            return PostSigned(*_httpHelper, kBusinessRoad, webserver_s_cTime, shared->protocol, std::move(dataJson));
        })
        .Then([shared, apply = std::move(apply), promise](const std::string& data) {
            if (shared->judgesBody) {
                const auto body = ReadReply<BaseMsgBodyResponse>(data);
                if (body.Code != 0) {
                    ToastFailure(*shared, body.Code);
                    std::string text = shared->RejectionKey(body.Code, body.Msg);
                    if (shared->LocalisesRejection(body.Code)) text = NetHooks::Localise(text);
                    promise.Reject(text);
                    return HideWaiting();
                }
            }
            if (apply) apply(data);
            promise.Resolve(data);
            HideWaiting();
        })
        .Catch([shared, promise](std::exception_ptr error) {
            engine::LogError("请求{} 失败: {}", shared->protocol, engine::MessageOf(error));
            ToastFailure(*shared, std::nullopt);
            promise.Reject(error);
            HideWaiting();
        });
    return promise;
}

engine::Promise<void> MemberApiCnt::DoPayReport(const Price& amount) {
    const int age = engine::World::Exists() ? UserDataManager::Instance().Age() : 0;
    engine::Promise<void> promise;
    RequestData(WebApiProtocol::DORV_ReportPay, ReportPayRequest{.Amount = amount, .Age = age})
        .Then([promise](const std::string& text) {
            const auto reply = ReadReply<ReportPayResponse>(text);
            if (reply.Code == 0) {
                engine::LogInfo("可以购买");
                return promise.Resolve();
            }
            switch (reply.Code) {
                case 2:
                    NetHooks::ShowWarning(TipConst::FCM_Pay_Limit_2());
                    break;
                case 3:
                case 4:
                    NetHooks::ShowWarning(TipConst::FCM_Pay_Limit_3());
                    break;
                case 5:
                case 6:
                    NetHooks::ShowWarning(TipConst::FCM_Pay_Limit_4());
                    break;
                default:
                    engine::LogError("购买失败,原因：{}", reply.Msg);
            }
            promise.Reject(reply.Msg);
        })
        .Catch([promise](std::exception_ptr error) {
            // A request that failed, or a reply that does not read, ends the check too: the purchase does not go on.
            engine::LogError("{}", engine::MessageOf(error));
            promise.Reject(error);
        });
    return promise;
}
