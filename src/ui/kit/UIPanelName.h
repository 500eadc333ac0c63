/*
 * Gives the keys by which panels are opened and closed as compile-time constants, together with an
 * array for walking through the whole set. SimpleTip::ShowTip shows the usual path: it builds a
 * std::string from the view and hands that to the window system. A misspelt field name stops the
 * build, whereas a misspelt literal at a call compiles. A new key needs two edits, a field and an
 * entry in the array, because neither is derived from the other.
 */
#pragma once

#include <array>
#include <string_view>

/// The one table of panel keys. A key is the asset key of a panel's view, used letter for letter.
struct UIPanelName {
    // The views point at string literals, which last for the whole run, so a copy of a view can be
    // kept freely. Static constexpr members are implicitly inline, so the source files that
    // include this header share one definition of each.
    static constexpr std::string_view TopPanel = "TopPanel";
    static constexpr std::string_view BottomPanel = "BottomPanel";
    static constexpr std::string_view MainPanel = "MainPanel";
    static constexpr std::string_view MallPanel = "MallPanel";
    static constexpr std::string_view SettingsPanel = "SettingsPanel";
    static constexpr std::string_view RolePanel = "RolePanel";
    static constexpr std::string_view RoleChangeInfoPanel = "RoleChangeInfoPanel";
    static constexpr std::string_view ChangeNickNamePanel = "ChangeNickNamePanel";
    static constexpr std::string_view RoleBuyPanel = "RoleBuyPanel";
    static constexpr std::string_view PowerBuyPanel = "PowerBuyPanel";
    static constexpr std::string_view CodexPanel = "CodexPanel";
    static constexpr std::string_view CardDetailsPanel = "CardDetailsPanel";
    static constexpr std::string_view CardUpgradePanel = "CardUpgradePanel";
    static constexpr std::string_view CardTransformPanel = "CardTransformPanel";
    // The d before Panel is part of the key. Correcting the spelling here alone would ask for a
    // different asset.
    static constexpr std::string_view CodexDescriptiondPanel = "CodexDescriptiondPanel";
    static constexpr std::string_view CodexRewardPanel = "CodexRewardPanel";
    static constexpr std::string_view CardPackRewardPanel = "CardPackRewardPanel";
    static constexpr std::string_view CardOptionalPanel = "CardOptionalPanel";
    static constexpr std::string_view CardOfYourChoicePanel = "CardOfYourChoicePanel";
    static constexpr std::string_view FlowerRankPanel = "FlowerRankPanel";
    static constexpr std::string_view FlowerRankStartPanel = "FlowerRankStartPanel";
    static constexpr std::string_view HundredfoldCollectionPanel = "HundredfoldCollectionPanel";
    static constexpr std::string_view PlayerCompetitionPanel = "PlayerCompetitionPanel";
    static constexpr std::string_view HundredTreasurePanel = "HundredTreasurePanel";
    static constexpr std::string_view HundredTreasureMatchingPanel = "HundredTreasureMatchingPanel";
    static constexpr std::string_view HundredTreasureWinPanel = "HundredTreasureWinPanel";
    static constexpr std::string_view ActivityStartPanel = "ActivityStartPanel";
    static constexpr std::string_view RankBoxRewardPanel = "RankBoxRewardPanel";
    static constexpr std::string_view DailyGiftPackPanel = "DailyGiftPackPanel";
    static constexpr std::string_view StarProgressPanel = "StarProgressPanel";
    static constexpr std::string_view StarProgressStartPanel = "StarProgressStartPanel";
    static constexpr std::string_view EndlessOperationPanel = "EndlessOperationPanel";
    static constexpr std::string_view LimitTimeOperationPanel = "LimitTimeOperationPanel";
    static constexpr std::string_view ConditionOperationPanel = "ConditionOperationPanel";
    // This text is also the ending of CodexRewardPanel, CardPackRewardPanel, RankBoxRewardPanel
    // and BoxRewardPanel. Compare keys whole, since a search for part of the name would match
    // those as well.
    static constexpr std::string_view RewardPanel = "RewardPanel";
    static constexpr std::string_view BoxRewardPanel = "BoxRewardPanel";
    // This key and the next two begin with a small letter, unlike CastleGoalDisplayer below.
    // Comparing string views is case-sensitive, so "CastleinTop" would be another key.
    static constexpr std::string_view castleinTop = "castleinTop";
    static constexpr std::string_view castleinBottom = "castleinBottom";
    static constexpr std::string_view castleinBuyPanel = "castleinBuyPanel";
    static constexpr std::string_view CastleGoalDisplayer = "CastleGoalDisplayer";
    static constexpr std::string_view CastlePauseTip = "CastlePauseTip";
    static constexpr std::string_view QuitCastleTip = "QuitCastleTip";
    static constexpr std::string_view GameWinTipV1 = "GameWinTipV1";
    static constexpr std::string_view GameFailTip = "GameFailTip";
    static constexpr std::string_view OutOfSpaceTip = "OutOfSpaceTip";
    static constexpr std::string_view TimeOverTip = "TimeOverTip";
    // Spelt without the r, in the field and in the key alike; the two have to change together with
    // the asset.
    static constexpr std::string_view NomalChallengeWindow = "NomalChallengeWindow";
    static constexpr std::string_view DifficultChallengeWindow = "DifficultChallengeWindow";
    // The whole of this key is the beginning of the next one, so a test by prefix would take
    // winningStreakWindowDiff for this window.
    static constexpr std::string_view winningStreakWindow = "winningStreakWindow";
    static constexpr std::string_view winningStreakWindowDiff = "winningStreakWindowDiff";
    static constexpr std::string_view VideoGuideTip = "VideoGuideTip";
    // The keys of this group start in three ways, DaE, Dae and dae. Copy the field and do not
    // rebuild the text from a pattern.
    static constexpr std::string_view DaEMainPanel = "DaEMainPanel";
    static constexpr std::string_view DaeTopPanel = "DaeTopPanel";
    static constexpr std::string_view DaEBottomBtnS = "DaEBottomBtnS";
    static constexpr std::string_view daeBuyPanel = "daeBuyPanel";
    static constexpr std::string_view daeFuhuo = "daeFuhuo";
    static constexpr std::string_view DaEendTip = "DaEendTip";
    static constexpr std::string_view DaeGameFail = "DaeGameFail";
    static constexpr std::string_view loadingPanel = "loadingPanel";
    // The double t belongs to the key, as does the small first letter that it shares with
    // loadingPanel.
    static constexpr std::string_view waittingPanel = "waittingPanel";
    // ShowTip uses this one field both to open the toast's window and to close it when the text
    // hides, so the two calls cannot drift apart.
    static constexpr std::string_view SimpleTip = "SimpleTip";
    static constexpr std::string_view WarningPanel = "WarningPanel";
    static constexpr std::string_view GuidePanel = "GuidePanel";
    static constexpr std::string_view GmPanel = "GmPanel";
    // Fields whose name differs from their key; the two hundred tips share one panel.
    static constexpr std::string_view HundredTip = "hundredTip";
    // Equal in content to the field above, so a walk over kAll meets "hundredTip" twice, at
    // indexes 64 and 65. Code that registers or counts panels from the array has to allow for the
    // repeat: 71 entries give 70 different keys.
    static constexpr std::string_view hundredTip = "hundredTip";
    static constexpr std::string_view DaeWin = "daeWin";
    // From here the first letters are the other way round: the field starts small and the key with
    // a capital. In beforewinTip the w differs as well, since its key is "BeforeWinTip".
    static constexpr std::string_view playerCompetitionTip = "PlayerCompetitionTip";
    static constexpr std::string_view newFeatureTip = "NewFeatureTip";
    static constexpr std::string_view beforewinTip = "BeforeWinTip";
    // The last field, and so the last entry of kAll, at index 70. The array's size is written by
    // hand: 64 fields above the group of differing names and 7 in it make 71. An extra entry
    // without a larger size does not compile, but a larger size without an entry leaves an empty
    // view at the end, and a field missing from the array gives no error.
    static constexpr std::string_view VictoryShowPanel = "victoryShowPanel";

    /// Every field in declaration order; two fields share one key.
    static constexpr std::array<std::string_view, 71> kAll = {
        TopPanel,
        BottomPanel,
        MainPanel,
        MallPanel,
        SettingsPanel,
        RolePanel,
        RoleChangeInfoPanel,
        ChangeNickNamePanel,
        RoleBuyPanel,
        PowerBuyPanel,
        CodexPanel,
        CardDetailsPanel,
        CardUpgradePanel,
        CardTransformPanel,
        CodexDescriptiondPanel,
        CodexRewardPanel,
        CardPackRewardPanel,
        CardOptionalPanel,
        CardOfYourChoicePanel,
        FlowerRankPanel,
        FlowerRankStartPanel,
        HundredfoldCollectionPanel,
        PlayerCompetitionPanel,
        HundredTreasurePanel,
        HundredTreasureMatchingPanel,
        HundredTreasureWinPanel,
        ActivityStartPanel,
        RankBoxRewardPanel,
        DailyGiftPackPanel,
        StarProgressPanel,
        StarProgressStartPanel,
        EndlessOperationPanel,
        LimitTimeOperationPanel,
        ConditionOperationPanel,
        RewardPanel,
        BoxRewardPanel,
        castleinTop,
        castleinBottom,
        castleinBuyPanel,
        CastleGoalDisplayer,
        CastlePauseTip,
        QuitCastleTip,
        GameWinTipV1,
        GameFailTip,
        OutOfSpaceTip,
        TimeOverTip,
        NomalChallengeWindow,
        DifficultChallengeWindow,
        winningStreakWindow,
        winningStreakWindowDiff,
        VideoGuideTip,
        DaEMainPanel,
        DaeTopPanel,
        DaEBottomBtnS,
        daeBuyPanel,
        daeFuhuo,
        DaEendTip,
        DaeGameFail,
        loadingPanel,
        waittingPanel,
        SimpleTip,
        WarningPanel,
        GuidePanel,
        GmPanel,
        HundredTip,
        hundredTip,
        DaeWin,
        playerCompetitionTip,
        newFeatureTip,
        beforewinTip,
        VictoryShowPanel,
    };
};
