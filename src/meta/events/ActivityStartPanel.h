#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/ActivityTimeData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The pop-up through which the player joins the hundredfold collection, the treasure climb or the race.
class ActivityStartPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> StartBtn;
    engine::Handle<engine::Text> TimeTmp;
    engine::Handle<engine::Text> TitleTmp;
    engine::Handle<engine::Text> DescTmp;
    engine::Handle<engine::Image> ShowBgImage;
    /// One picture per event: hundredfold, treasure, race.
    std::vector<std::string> ShowBg;
    /// Turns in place of the start button while the join is on its way.
    engine::Handle<engine::Image> LoadingImage;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, StartBtn, TimeTmp, TitleTmp, DescTmp, ShowBgImage, ShowBg,
                          LoadingImage)

    int activityState = 1;
    ActivityTimeType curActivityType = ActivityTimeType::HundredfoldCollection;

    /// Says which event the pop-up shows and takes its state.
    void RankCheck(ActivityTimeType activityTimeType);
    /// The day's reload: the shown event's state is taken again.
    void zeroPointTimeRefresh();
    void OnViewOpen() override;
    void OnViewClose() override;

private:
    /// The event's place in the pop-up's tables; -1 for an event it does not serve.
    int EventIndex() const;
    void timeRefResh();
    void Join();
    /// The join of each event: its request behind the waiting overlay, then its panel.
    void openHundredTreasurePanel();
    void openPlayerCompetitionPanel();
    void openHundredfoldCollectionPanel();
    std::function<void()> JoinFailed();
    /// Closes the menu's three panels and the pop-up, once a full-screen event panel shows.
    static void closeView();
    void showLoading(int type);
    void hideLoading();

    Tandu::Game::Subscriptions subscriptions_;
    /// The spinner's turn while a join is under way.
    std::shared_ptr<engine::Tween> loadingTween;
};
