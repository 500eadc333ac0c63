#pragma once

#include <string_view>

namespace Tandu::Game {

/// The texts with which a business operation fails. The first four are localisation keys whose text is their name;
/// the rest are developer texts: the operation in words, a space, and why it failed.
struct ServerError {
    static constexpr std::string_view Common_Error_1 = "Common_Error_1";
    static constexpr std::string_view Item_Insufficient_Props = "Item_Insufficient_Props";
    static constexpr std::string_view Power_Item_Insufficient_Props = "Power_Item_Insufficient_Props";
    static constexpr std::string_view InsufficientGoldTip = "InsufficientGoldTip";

    static constexpr std::string_view BuyAvatarInfo_Error_3 = "购买头像或者头像框 已经拥有";
    static constexpr std::string_view BuyAvatarInfo_Error_4 = "购买头像或者头像框 没有找到上传的Id";
    static constexpr std::string_view ChangeAvatarInfo_Error_3 = "修改头像和头像框信息 没有要修改的信息";
    static constexpr std::string_view ChangeAvatarInfo_Error_4 = "修改头像和头像框信息 找不到上传的头像";
    static constexpr std::string_view ChangeAvatarInfo_Error_5 = "修改头像和头像框信息 找不到上传的头像框";
    static constexpr std::string_view ChangeNickName_Error_3 = "修改昵称 请使用不同的昵称";
    static constexpr std::string_view ChangeNickName_Error_4 = "修改昵称 修改昵称次数达到上限";
    static constexpr std::string_view PowerRecover_Error_3 = "体力恢复时间为0";
    static constexpr std::string_view PowerRecover_Error_4 = "还没有到体力恢复时间";
};

}  // namespace Tandu::Game
