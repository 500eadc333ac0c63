#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/rows/ProfileRows.h"
#include "engine/core/Promise.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/RoleData.h"

namespace Tandu::Game {

/// The player's role record: avatars and frames, nickname, logins and the power recovery time. Offers the profile
/// operations, and asks the server for the power that has come back once its time is reached.
class RoleModule : public GameModuleBase {
public:
    enum BuyType { kAvatar = 1, kFrame = 2 };
    /// Refused before sending: these characters separate the parts of the player's record texts.
    static constexpr std::string_view kNickNameForbidden = "|,*";
    static constexpr std::string_view kNickNameForbiddenError = "修改昵称 昵称不能包含 | , *";

    void Inited() override;

    /// Replaces the record whole from a non-empty text, then runs the recovery check.
    void SetRoleData(const std::string& text);
    std::shared_ptr<const RoleData> GetRoleData() const { return roleData; }
    std::array<std::int32_t, 2> GetRoleAvatarInfo() const;
    std::int64_t GetPowerRecoverDownTime() const { return powerRecoverDownTime; }

    engine::Promise<> BuyAvatarInfo(int buyType, int avatarId);
    engine::Promise<> ChangeAvatarInfo(int avatarId, int avatarBoxId);
    engine::Promise<> ChangeNickName(const std::string& newNickName);
    engine::Promise<> DeleteRole();
    engine::Promise<> PowerRecover();

    int changeNickNameMaxCount = 0;
    std::int64_t powerRecoverDownTime = 0;
    bool isSend = false;
    std::vector<std::shared_ptr<Conf::Vatara>> vataras;
    std::vector<std::shared_ptr<Conf::Frame>> frames;
    int goldId = 0;

private:
    void timeRefResh();
    std::int64_t PresentTime() const;
    RoleData& Role();

    std::shared_ptr<RoleData> roleData;
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
