#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/menu/MainPanel.h"
#include "shell/modules/Subscriptions.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/net/records/ActivityTimeData.h"

/// The main panel's entries to the timed events and offers: which show, their countdowns, what a tap opens or
/// claims, and the one event that pops up by itself once a reward show has ended.
class MainPanelEventEntries : public engine::Behaviour {
public:
    engine::Handle<MainPanel> panel;
    engine::Handle<engine::Text> FlowerRankTimeTmp;
    engine::Handle<engine::Text> HundredfoldCollectionTimeTmp;
    engine::Handle<engine::Text> PlayerCompetitionTimeTmp;
    engine::Handle<engine::Text> HundredTreasureTimeTmp;
    engine::Handle<engine::Text> DailyGiftPackTmp;
    engine::Handle<engine::Text> EndlessOperationTimeTmp;
    engine::Handle<engine::Text> LimitTimeOperationTimeTmp;
    engine::Handle<engine::Text> conditionPowerTimeTmp;
    engine::Handle<engine::Text> conditionLevelItemTimeTmp;
    engine::Handle<engine::Text> conditionGooseLevelItemTimeTmp;
    /// The entries' pictures, greyed while their gate is locked.
    engine::Handle<engine::Image> FlowerRankIcon;
    engine::Handle<engine::Image> HundredfoldCollectionIcon;
    engine::Handle<engine::Image> PlayerCompetitionIcon;
    engine::Handle<engine::Image> HundredTreasureIcon;
    engine::Handle<engine::Image> EndlessOperationIcon;
    engine::Handle<engine::Image> DailyGiftPackIcon;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, panel, FlowerRankTimeTmp, HundredfoldCollectionTimeTmp,
                          PlayerCompetitionTimeTmp, HundredTreasureTimeTmp, DailyGiftPackTmp, EndlessOperationTimeTmp,
                          LimitTimeOperationTimeTmp, conditionPowerTimeTmp, conditionLevelItemTimeTmp,
                          conditionGooseLevelItemTimeTmp, FlowerRankIcon, HundredfoldCollectionIcon,
                          PlayerCompetitionIcon, HundredTreasureIcon, EndlessOperationIcon, DailyGiftPackIcon)

    // The states, copied from the modules at each refresh: 1 idle, 2 running, 3 awaiting result, 4 reward.
    int flowerRankState = 1;
    int hundredfoldCollectionState = 1;
    int playerCompetitionState = 1;
    int hundredTreasureState = 1;
    int starProgressState = 1;
    int endlessOperationState = 1;
    int limitTimeOperationState = 1;
    int conditionPowerOperationState = 1;
    int conditionLevelItemOperationState = 1;
    int conditionGooseLevelItemOperationState = 1;

    void OnEnable() override;
    void OnDisable() override;

    /// Applies the display rule to every entry.
    void zeroPointTimeRefresh();
    /// The countdowns, once a second.
    void secondTimeRefResh();
    /// Pops up at most one due event.
    void activityPop();

private:
    void ReadStates();
    /// One entry's look: hidden, locked (shown greyed with its unlock tip, for an entry with a picture), running
    /// or finished.
    void ActivityCheck(int activityState, int rotateState, UIButton* button, engine::Text* text,
                       Tandu::Game::SystemFunction function, engine::Image* icon = nullptr);
    bool Locked(Tandu::Game::SystemFunction function) const;
    /// Greys an entry's pictures, or gives them back their colours.
    static void Greyed(UIButton& button, bool grey);
    std::string UnlockTip(Tandu::Game::SystemFunction function) const;
    /// The toast of a locked gate; true when the tap ends there.
    bool GateToast(Tandu::Game::SystemFunction function) const;
    void Open(std::string_view key) const;
    /// Opens an event panel that takes the menu's place while it shows.
    void OpenFullScreen(std::string_view key) const;
    /// Opens the join pop-up on an event.
    void OpenStart(ActivityTimeType type) const;
    /// Opens an offer panel on its kind; `withClose` lets it take the menu's place while it shows.
    void OpenOffer(std::string_view key, ActivityTimeType type, bool withClose) const;
    void Bind();

    Tandu::Game::Subscriptions subscriptions_;
    /// The first clock sync has been heard.
    bool syncSeen_ = false;
};
