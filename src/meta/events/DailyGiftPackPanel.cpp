/*
 * Shows the daily gifts and claims the first day that stands open. OnViewOpen connects the buttons
 * and the reload message and then calls Draw, which copies the module's record into `data`, fills
 * the cells, marks and titles, and ends by choosing curSiginDay. Claim sends that day, so it
 * relies on the latest Draw. A successful claim closes the panel and opens the victory panel in
 * its place.
 */
#include "meta/events/DailyGiftPackPanel.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(DailyGiftPackPanel)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::DailyGiftPackModule;

namespace {

/// The daily gift's name in the analytics of events.
constexpr const char* kGiftActivity = "0";
// Day 1 and day 6 stand out until they are claimed.
constexpr std::size_t kHighlightedDays[] = {0, 5};
/// The icons of the days, the big day's five as large as the others.
constexpr float kDayIconSize = 80;
constexpr float kBigDayIconSize = 80;
constexpr glm::vec2 kDayCountOffset{0, -47};
constexpr glm::vec2 kBigDayCountOffset{0, -44};
constexpr float kCountDelay = 0.25f;
/// A day's card in each style, followed by the style's number from 1: plain cream, highlighted gold, claimed green.
constexpr const char* kDayBackground = "events/dailyGift_bg";

}  // namespace

void DailyGiftPackPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] { QvVista::ClosePanelUIWindow(std::string(UIPanelName::DailyGiftPackPanel)); });
    menu::OnTap(GetBtn, [this] { Claim(); });
    // The day-change reload brings a new record: the panel draws it again.
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefreshFinish,
                            [handle = engine::Handle<DailyGiftPackPanel>(this)] {
                                if (handle) handle->Draw();
                            });
    Draw();
    Analytics::Inst().Report_activity_view(kGiftActivity, 1);
}

void DailyGiftPackPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Opening connects the taps and the reload message each time, so closing takes both away
    // again.
    for (UIButton* button : {CloseBtn.Get(), GetBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
}

void DailyGiftPackPanel::Draw() {
    auto* module = menu::Module<DailyGiftPackModule>();
    // Without a module or a record, a default-built record replaces the previous one, so no old
    // day states stay on show.
    data = module && module->GetDailyGiftPackData() ? *module->GetDailyGiftPackData() : DailyGiftPackData{};
    // rewardsOf returns references, and this list stands in for a missing row. It has to live as
    // long as Draw uses them, so it can't be a temporary inside the lambda.
    const auto empty = Tandu::Game::ItemList{};
    auto rewardsOf = [&](std::size_t row) -> const Tandu::Game::ItemList& {
        if (!module || row >= module->GetDailyRewardItems().size()) return empty;
        return module->GetDailyRewardItems()[row];
    };
    // A day beyond the end of the record reads as state 0 instead of reaching past the list.
    auto stateOf = [&](std::size_t day) { return day < data.DayStateLsit.size() ? data.DayStateLsit[day] : 0; };

    // The counts live under the panel's window, made once per cell from the panel's template.
    engine::Node& countParent = GetNode().ChildCount() > 1 ? GetNode().Child(1) : GetNode();
    const auto show = [&](::ShowRewardItem& cell, const ItemData& item, float size, glm::vec2 countAt) {
        cell.InitItem(Atlas, RewardItemTmp.Get(), &countParent);
        cell.SetShowRewardItemData("1", item, size, countAt, true, ImageScaleSizeType::Auto);
        cell.SetTmpShow(kCountDelay);
    };
    // The template is only there to be copied for the cells, so it stays hidden itself.
    menu::SetActive(RewardItemTmp.Get(), false);
    // Regular days: the first reward of their row, their style and their claimed mark.
    for (std::size_t day = 0; day < ShowRewardItem.size(); ++day) {
        const auto& rewards = rewardsOf(day);
        if (ShowRewardItem[day]) {
            // A null first reward is treated like an empty row: the cell is hidden, while the
            // day's card and title are still drawn below.
            if (rewards.empty() || !rewards.front())
                ShowRewardItem[day]->HideItem();
            else
                show(*ShowRewardItem[day], *rewards.front(), kDayIconSize, kDayCountOffset);
        }
    }
    // The loop follows the claimed marks, while cards, titles and cells are lists of their own
    // that may be shorter, so each is checked against its own size.
    for (std::size_t day = 0; day < SiginSign.size(); ++day) {
        const bool claimed = stateOf(day) == DailyGiftPackModule::kClaimed;
        menu::SetActive(SiginSign[day].Get(), claimed);
        const bool highlighted =
            std::find(std::begin(kHighlightedDays), std::end(kHighlightedDays), day) != std::end(kHighlightedDays);
        // Claimed is tested first, so a highlighted day loses its emphasis once it is taken: index
        // 5, the sixth day, is highlighted until its claim and then looks like any other claimed
        // day.
        const int style = claimed ? kClaimed : highlighted ? kHighlighted : kPlain;
        if (day < DailyGiftPackItemBg.size() && DailyGiftPackItemBg[day])
            DailyGiftPackItemBg[day]->sprite = kDayBackground + std::to_string(style + 1);
        if (day < DailyGiftPackItemTitleTmp.size()) Letter(DailyGiftPackItemTitleTmp[day].Get(), style);
        if (day < ShowRewardItem.size() && ShowRewardItem[day]) Letter(ShowRewardItem[day]->GetCountTmp(), style);
    }
    // Every day's title, the big day's last.
    for (std::size_t day = 0; day < DailyGiftPackItemTitleTmp.size(); ++day) {
        if (!DailyGiftPackItemTitleTmp[day]) continue;
        std::string title = menu::Localised("Event_Daily_Day");
        // Days count from 0 here and from 1 on screen, so index 0 puts "1" in place of the mark. A
        // translation without the mark is shown as it is.
        if (const auto at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, std::to_string(day + 1));
        DailyGiftPackItemTitleTmp[day]->text = title;
    }

    // The big day reads the row after its own and shows every reward of it.
    const auto& bigRewards = rewardsOf(ShowRewardItem.size() + 1);
    for (std::size_t cell = 0; cell < SevenShowRewardItem.size(); ++cell) {
        if (!SevenShowRewardItem[cell]) continue;
        if (cell < bigRewards.size() && bigRewards[cell]) {
            show(*SevenShowRewardItem[cell], *bigRewards[cell], kBigDayIconSize, kBigDayCountOffset);
            // The last entry of tmpMaterialIndex chooses the outline of the big day's counts; with
            // an empty list they keep the one they have.
            if (!tmpMaterialIndex.empty()) Letter(SevenShowRewardItem[cell]->GetCountTmp(), tmpMaterialIndex.back());
        } else
            SevenShowRewardItem[cell]->HideItem();
    }
    // The last state in the record is the big day's. The test for an empty list comes first
    // because back() on one is undefined.
    const bool bigClaimed = !data.DayStateLsit.empty() && data.DayStateLsit.back() == DailyGiftPackModule::kClaimed;
    for (std::size_t cell = 0; cell < SevenSiginSign.size(); ++cell) {
        // Asks the cell itself whether it is active, so this loop has to come after the one that
        // fills or hides the cells.
        const bool shown = cell < SevenShowRewardItem.size() && SevenShowRewardItem[cell] &&
                           SevenShowRewardItem[cell]->GetNode().ActiveSelf();
        menu::SetActive(SevenSiginSign[cell].Get(), shown && bigClaimed);
    }
    // Plus signs stand between the big day's shown rewards.
    for (std::size_t sign = 0; sign < SevenAddTmp.size(); ++sign)
        menu::SetActive(SevenAddTmp[sign].Get(), sign >= 1 && sign < bigRewards.size());

    // The first claimable day wins: if days 2 and 3 are both open, curSiginDay is 1, and day 3 has
    // its turn after a later draw. With none open it is -1, and the tip takes the button's place.
    const auto open = std::find(data.DayStateLsit.begin(), data.DayStateLsit.end(), DailyGiftPackModule::kClaimable);
    curSiginDay = open == data.DayStateLsit.end() ? -1 : static_cast<int>(open - data.DayStateLsit.begin());
    menu::SetActive(GetBtn.Get(), curSiginDay >= 0);
    menu::SetActive(GetTipTmp.Get(), curSiginDay < 0);
}

// A style outside TmpMaterial leaves the outline unchanged. The sign is tested before the cast,
// which would turn a negative number into a huge index.
void DailyGiftPackPanel::Letter(engine::Text* text, int style) const {
    if (text && style >= 0 && style < static_cast<int>(TmpMaterial.size()))
        text->outlineColour = TmpMaterial[static_cast<std::size_t>(style)];
}

void DailyGiftPackPanel::Claim() {
    Analytics::Inst().Report_activity_click(kGiftActivity, 3, "buyt");
    // Copied before the wait, because a reload can redraw the panel and change curSiginDay while
    // the request is pending. It is an index from 0; Draw hides the button when it would be -1.
    const int day = curSiginDay;
    menu::BehindWaiting(
        *this,
        [day] {
            auto* module = menu::Module<DailyGiftPackModule>();
            // A missing module becomes a rejected promise, so it takes the same path as a refused
            // claim and the panel stays open.
            return module ? module->GetDailyGiftPackReward(day)
                          : engine::Promise<>::Rejected("the daily gift is not there");
        },
        [] {
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::DailyGiftPackPanel));
            QvVista::OpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
        });
}
