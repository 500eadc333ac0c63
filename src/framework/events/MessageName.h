/*
 * Holds event names as compile-time strings, each with the same text as its identifier, so that a
 * misspelt name fails to compile instead of silently matching nothing. Changing a text here also
 * means changing it wherever the event is raised or awaited by a literal.
 */
#pragma once

/// The names of the broadcast events through which modules tell the interface what changed: "MN_" events, and the
/// server clock's "ServerTimeRefresh", "ZeroPointTimeRefresh" and "ZeroPointTimeRefreshFinish". A listener and a
/// sender meet by the text, so an event raised with its text elsewhere reaches a listener that names it here.
struct MessageName {
    // These are pointers to characters: `==` between two of them compares addresses, so names have
    // to be compared by content, for instance as `std::string_view`.
    static constexpr const char* MN_ChangeLanguage = "MN_ChangeLanguage";
    static constexpr const char* MN_ChangeTopProcess = "MN_ChangeTopProcess";
    static constexpr const char* MN_CloseMusic = "MN_CloseMusic";
    static constexpr const char* MN_CloseSound = "MN_CloseSound";
    static constexpr const char* MN_CodexRed_Refresh = "MN_CodexRed_Refresh";
    // Differs from `MN_CodexRed_Refresh` above by text alone; a listener for one does not hear the
    // other.
    static constexpr const char* MN_CodexRefresh = "MN_CodexRefresh";
    static constexpr const char* MN_Codex_ShowEffect = "MN_Codex_ShowEffect";
    static constexpr const char* MN_ConditionGiftPackBuy_Return = "MN_ConditionGiftPackBuy_Return";
    static constexpr const char* MN_EndlessGiftPackBuy_Record = "MN_EndlessGiftPackBuy_Record";
    static constexpr const char* MN_EndlessGiftPackBuy_Return = "MN_EndlessGiftPackBuy_Return";
    static constexpr const char* MN_LimitTimeGiftPackBuy_Return = "MN_LimitTimeGiftPackBuy_Return";
    static constexpr const char* MN_LoadingFinish = "MN_LoadingFinish";
    static constexpr const char* MN_MainPanel_Pop = "MN_MainPanel_Pop";
    static constexpr const char* MN_MainRefresh = "MN_MainRefresh";
    // The three l's are part of the text here and in the next name; a literal spelt with two would
    // not match.
    static constexpr const char* MN_MalllBuy_Record = "MN_MalllBuy_Record";
    static constexpr const char* MN_MalllBuy_Return = "MN_MalllBuy_Return";
    static constexpr const char* MN_Mascot_Tap = "MN_Mascot_Tap";
    static constexpr const char* MN_MisilaAnimCon_WinPlay = "MN_MisilaAnimCon_WinPlay";
    static constexpr const char* MN_OpenMusic = "MN_OpenMusic";
    static constexpr const char* MN_OpenSound = "MN_OpenSound";
    static constexpr const char* MN_PlayerCompetition_Tween_Finish = "MN_PlayerCompetition_Tween_Finish";
    static constexpr const char* MN_RefreshGold = "MN_RefreshGold";
    static constexpr const char* MN_RefreshLimitItem = "MN_RefreshLimitItem";
    static constexpr const char* MN_RefreshPower = "MN_RefreshPower";
    static constexpr const char* MN_Refresh_EndlessOperationPanel = "MN_Refresh_EndlessOperationPanel";
    // The small c in "castleBottom" counts, as the match is by exact text.
    static constexpr const char* MN_Refresh_castleBottom = "MN_Refresh_castleBottom";
    static constexpr const char* MN_RoleAvatarInfo_Refresh = "MN_RoleAvatarInfo_Refresh";
    static constexpr const char* MN_RoleAvatarItem_Click = "MN_RoleAvatarItem_Click";
    // The capitals in "TIME_REFRESH" belong to the text, unlike the mixed case of
    // `ServerTimeRefresh` below.
    static constexpr const char* MN_SecondTIME_REFRESH = "MN_SecondTIME_REFRESH";
    static constexpr const char* MN_Show_HomePanel = "MN_Show_HomePanel";
    static constexpr const char* MN_Show_MallPanel = "MN_Show_MallPanel";
    static constexpr const char* MN_Show_PowerBuyPanel = "MN_Show_PowerBuyPanel";
    static constexpr const char* MN_StarProgressRefresh = "MN_StarProgressRefresh";
    static constexpr const char* MN_VictoryShow_NextStep = "MN_VictoryShow_NextStep";
    // This name and the two after it carry no "MN_", so a filter on that prefix would pass them
    // over.
    static constexpr const char* ServerTimeRefresh = "ServerTimeRefresh";
    static constexpr const char* ZeroPointTimeRefresh = "ZeroPointTimeRefresh";
    // Begins with the whole text of `ZeroPointTimeRefresh`, so only a comparison of full strings
    // tells the two apart.
    static constexpr const char* ZeroPointTimeRefreshFinish = "ZeroPointTimeRefreshFinish";
};
