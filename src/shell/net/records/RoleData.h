#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/net/records/RecordText.h"

/// The player's profile: avatars and frames owned and worn, nickname, logins and the next power recovery.
struct RoleData {
    std::vector<std::int32_t> AllAvatar;
    std::vector<std::int32_t> AllAvatarBoxs;
    std::int32_t ChangeNickNameCount = 0;
    std::int32_t CurAvatar = 0;
    std::int32_t CurAvatarBox = 0;
    std::int64_t LastLoginTime = 0;
    std::int32_t LoginCount = 0;
    std::optional<std::string> NickName;
    std::int32_t PlayDays = 0;
    /// The server time at which power next recovers; 0 or less when none is pending.
    std::int32_t PowerRecoverTime = 0;

    ENGINE_FIELDS(AllAvatar, AllAvatarBoxs, ChangeNickNameCount, CurAvatar, CurAvatarBox, LastLoginTime, LoginCount,
                  NickName, PlayDays, PowerRecoverTime)
    bool operator==(const RoleData&) const = default;

    static constexpr std::string_view kTextName = "RoleData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        // The login time is held in 64 bits, but the server has always sent it in 32.
        parts(List(',', AllAvatar), List(',', AllAvatarBoxs), ChangeNickNameCount, CurAvatar, CurAvatarBox,
              Narrow32(LastLoginTime), LoginCount, NickName, PlayDays, PowerRecoverTime);
    }
};
