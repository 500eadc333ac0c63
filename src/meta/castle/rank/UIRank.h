#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One row as the rank window shows it.
struct IRankItem {
    std::string Name;
    int Score = 0;
    int RankIndex = 0;
    bool isMine = false;
};

/// A row of the rank window: position (a medal for the first three), name and score, in the player's colour for
/// the player's own row.
class UIRankItem : public engine::Behaviour {
public:
    engine::Handle<engine::Text> LbName, LbScore, LblRankIndex;
    engine::Handle<engine::Image> RankIcon;
    engine::Handle<engine::Node> OtherBG, OwnGB;
    std::vector<std::string> rankIcons;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, LbName, LbScore, LblRankIndex, RankIcon, OtherBG, OwnGB, rankIcons)

    void SetItemInfo(const IRankItem& data);
};

/// The rank window of the castle screen: the standings, re-sorted at each opening, the player's own row and the
/// time left in the phase.
class UIRank : public engine::Behaviour {
public:
    engine::Handle<engine::Node> ItemParent, ItemObj;
    engine::Handle<UIRankItem> MyRankItem;
    engine::Handle<engine::Text> LessTime;
    engine::Handle<engine::Node> closeBtn, myRowBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, ItemParent, ItemObj, MyRankItem, LessTime, closeBtn, myRowBtn)

    static constexpr int kShownRows = 20;

    void Start() override;
    void OnEnable() override;
    void InitView();
    void OnClose();
    void DoReward();
    /// Writes the time left until `target`; false once it has passed.
    bool UpdateLessTime(std::int64_t target);

private:
    engine::Routine CheckLessTime();
};

/// The tip that announces a new rank cycle; its button opens the rank window.
class RankStartTip : public engine::Behaviour {
public:
    engine::Handle<engine::Text> residuetTimeTxt;
    engine::Handle<engine::Node> okBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, residuetTimeTxt, okBtn)
    void Start() override;
    void OnEnable() override;
    void OnClick();
};

/// Shows the rank button while a cycle runs and its start tip was shown, and shows the start tip once a cycle at
/// level 15.
class CheckRankShowStartTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> RankBtn;
    engine::Handle<engine::Text> LessTimeInfo;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, RankBtn, LessTimeInfo)
    void Start() override;

    /// "{days}d{hours}h" until the phase ends; "0d0h" when finished or past.
    static std::string DaysHours(std::int64_t seconds);

private:
    engine::Routine Watch();
    void Refresh();
};
