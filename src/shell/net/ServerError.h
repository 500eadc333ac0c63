/*
 * Names the rejection texts that business operations pass to their callers, either through an
 * operation's outcome table after a failing reply or through Refuse before anything is sent. The
 * constants point to string literals that live as long as the program, so Outcome can hold them as
 * string views without owning them; the text is copied into a string only when a promise is
 * rejected. Common_Error_1 is also the default, as both text and toast, for codes that an
 * operation does not list.
 */
#pragma once

/// The texts with which a business operation is rejected. Four are localisation keys whose text is their name; the
/// others are developer texts that name the operation, then, after a space, why it failed.
struct ServerError {
    // Localisation keys.
    static constexpr const char* Common_Error_1 = "Common_Error_1";
    // When used as a toast, the text itself is looked up in the string tables, so it has to match
    // the key there letter for letter.
    static constexpr const char* Item_Insufficient_Props = "Item_Insufficient_Props";
    static constexpr const char* Power_Item_Insufficient_Props = "Power_Item_Insufficient_Props";
    static constexpr const char* InsufficientGoldTip = "InsufficientGoldTip";

    // From here on the texts are meant for the rejection, not the toast: ToastKey would look the
    // whole sentence up as a key.
    static constexpr const char* CardUpgrade_Error_4 = "卡牌升级 用户上没有找到当前卡牌";
    static constexpr const char* CardUpgrade_Error_5 = "卡牌升级 升级列表有超出可升级品质的卡牌";
    // Two different refusals: this one means the player does not own the card at all, the next
    // that there are too few copies of it.
    static constexpr const char* CardDecompose_Error_4 = "卡牌分解 用户身上没有当前卡牌";
    static constexpr const char* CardDecompose_Error_5 = "卡牌分解 用户身上卡牌不足";
    static constexpr const char* GetBoxReward_Error_5 = "得到宝箱的奖励 宝箱还没有达到领取奖励的进度";
    static constexpr const char* CardOfYourChoice_Error_4 = "自选卡牌 找不到数据";
    static constexpr const char* CardOfYourChoice_Error_5 = "自选卡牌 自选卡牌超过最大品质";
    static constexpr const char* CardOfYourChoice_Error_6 = "自选卡牌 宝石数量不足";
    static constexpr const char* GemExchangeCardBag_Error_4 = "宝石兑换卡包 找不到数据";
    static constexpr const char* GetDailyGiftPackReward_Error_5 = "领取每日礼包奖励 每日礼包没有找到可以获得奖励的天数";
    static constexpr const char* GetDailyGiftPackReward_Error_6 = "领取每日礼包奖励 每日礼包的奖励天数不匹配";
    // GetHundredfoldCollectionReward_4 and GetPlayerCompetitionReward_Error_4 have exactly this
    // text, so a caller cannot tell the three operations apart by comparing rejection texts.
    static constexpr const char* GetFlowerRankReward_Error_4 = "得到活动奖励 没有可以领取的活动奖励";
    // Shares its text with GetHundredfoldCollectionReward_5.
    static constexpr const char* GetFlowerRankReward_Error_5 = "得到活动奖励 没有对应的排行等级获取奖励";
    static constexpr const char* FlowerRank_Error_4 = "开始花朵排行榜活动 还没有到花朵排行榜的活动时间";
    // The progress rewards name their own operation, which keeps them distinct from the ranking
    // rewards of the same event further down.
    static constexpr const char* GetHundredfoldCollectionProgressReward_4 =
        "得到百倍收集活动进度奖励 没有可以领取的活动奖励";
    static constexpr const char* GetHundredfoldCollectionProgressReward_5 =
        "得到百倍收集活动进度奖励 没有对应的进度等级奖励";
    static constexpr const char* GetHundredfoldCollectionReward_4 = "得到活动奖励 没有可以领取的活动奖励";
    static constexpr const char* GetHundredfoldCollectionReward_5 = "得到活动奖励 没有对应的排行等级获取奖励";
    static constexpr const char* HundredfoldCollectionStart_Error_4 =
        "开始百倍收集排行榜活动 还没有到百倍收集排行榜的活动时间";
    static constexpr const char* HundredTreasureStart_Error_4 =
        "开始百人夺宝排行榜活动 还没有到百人夺宝排行榜的活动时间";
    static constexpr const char* GetHundredTreasureReward_Error_4 = "百人夺宝获得奖励 没有可以领取的活动奖励";
    static constexpr const char* GetHundredTreasureReward_Error_5 = "百人夺宝获得奖励 奖励不匹配步数";
    // LevelResult_Error_3 gives the same reason, the last level already reached, and differs only
    // in the operation named before the space.
    static constexpr const char* StartLevel_Error_3 = "开始关卡 已经达到最大关卡";
    /// The level module's own check of the start bonuses; no reply code maps to it.
    static constexpr const char* StartLevel_Error_4 = "开始关卡 上传错误的开局道具";
    // The purchase texts report a mismatch between what the client uploaded and what the server
    // holds: here the level's coin type or id, in the next one the revive state.
    static constexpr const char* LevelBuy_Error_3 = "关卡购买 前端上传的关卡金币类型或者Id不匹配";
    static constexpr const char* LevelBuy_Error_4 = "关卡购买 前端上传的复活和后端的对不上";
    static constexpr const char* LevelUseItem_Error_3 = "关卡使用道具 上传错误的复活道具Id";
    static constexpr const char* LevelUseItem_Error_4 = "关卡使用道具 上传错误的清空暂存栏道具Id";
    static constexpr const char* LevelResult_Error_3 = "关卡结算 已经达到最大关卡";
    static constexpr const char* MallBuyError_3 = "商城购买商品 在json数据找不到购买的商品Id";
    static constexpr const char* BuyOperationPackageError_3 = "运营活动礼包购买 上传错误的运营活动类型";
    // The event exists but its time has not come; an unknown event type has the text above
    // instead.
    static constexpr const char* BuyOperationPackageError_4 = "运营活动礼包购买 还没有到运营活动时间";
    static constexpr const char* BuyOperationPackageError_5 = "运营活动礼包购买 上传的运营活动礼包信息和服务器不匹配";
    static constexpr const char* BuyOperationPackageError_6 = "运营活动礼包购买 找不到礼包的奖励";
    static constexpr const char* GetPlayerCompetitionReward_Error_4 = "得到活动奖励 没有可以领取的活动奖励";
    static constexpr const char* PlayerCompetition_Error_4 = "开始多人竞赛排行榜活动 还没有到多人竞赛排行榜的活动时间";
    // Gives the same reason as PlayerCompetition_Error_4, but for reporting a failed run rather
    // than starting the event.
    static constexpr const char* PlayerCompetitionActivityFail_Error_4 = "活动失败 还没有到多人竞赛排行榜的活动时间";
    static constexpr const char* PlayerCompetitionActivityFail_Error_5 = "活动失败 检测到玩家是第一名的判断出问题";
    static constexpr const char* BuyAvatarInfo_Error_3 = "购买头像或者头像框 已经拥有";
    static constexpr const char* BuyAvatarInfo_Error_4 = "购买头像或者头像框 没有找到上传的Id";
    static constexpr const char* ChangeAvatarInfo_Error_3 = "修改头像和头像框信息 没有要修改的信息";
    static constexpr const char* ChangeAvatarInfo_Error_4 = "修改头像和头像框信息 找不到上传的头像";
    static constexpr const char* ChangeAvatarInfo_Error_5 = "修改头像和头像框信息 找不到上传的头像框";
    static constexpr const char* ChangeNickName_Error_3 = "修改昵称 请使用不同的昵称";
    static constexpr const char* ChangeNickName_Error_4 = "修改昵称 修改昵称次数达到上限";
    // This text and the next three give only the reason, without an operation in front, so a log
    // line needs the protocol or the caller to place them.
    static constexpr const char* PowerRecover_Error_3 = "体力恢复时间为0";
    static constexpr const char* PowerRecover_Error_4 = "还没有到体力恢复时间";
    static constexpr const char* StartGooseLevel_Error_3 = "挑战次数已用完";
    static constexpr const char* StartGooseLevel_Error_4 = "上传关卡Id不匹配";
    static constexpr const char* GooseLevelBuy_Error_3 = "鹅模式关卡购买 前端上传的关卡不匹配";
    static constexpr const char* GooseLevelBuy_Error_4 = "鹅模式关卡购买 前端上传的金币Id不匹配";
    static constexpr const char* GooseLevelBuy_Error_5 = "鹅模式关卡购买 前端上传的数据判断和后端的对不上";
    static constexpr const char* GooseLevelUseItem_Error_3 = "鹅模式关卡使用道具 前端上传的关卡道具类型或者Id不匹配";
    static constexpr const char* GooseLevelUseItem_Error_4 = "鹅模式关卡使用道具 没有找到上传的使用道具";
    static constexpr const char* GooseLevelWinResult_Error_3 = "鹅模式关卡胜利结算 鹅模式没有卡牌奖励";
    // Progress already at the event's cap, as opposed to progress not yet unlocked in the next
    // text.
    static constexpr const char* UpdateStarProgress_Error_2 = "星星进度更新 已经达到活动上限";
    static constexpr const char* UpdateStarProgress_Error_3 = "星星进度更新 星星进度未解锁";
};
