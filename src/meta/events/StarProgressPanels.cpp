/*
 * Drives the star ladder event: a start pop-up, a scrolling ladder of milestones, and the short
 * guide that leads through both. The module supplies the event state, the milestone rows and the
 * player's record, and the panels turn these into texts, icons and bars. A saved step string
 * carries the guide from one panel to the next: the pop-up turns "2" into "3", the ladder "3" into
 * "4", and FinishGuide writes "5". Each stage sends kNextStep when the show may go on. In the
 * ladder, curLevel must be set before setInfo, because the rows are redrawn from it there.
 */
#include "meta/events/StarProgressPanels.h"

#include <algorithm>

#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MallPanel.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/sdk/Analytics.h"
#include "storage/Vlt.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(StarProgressStartPanel)
ENGINE_COMPONENT(StarProgressItem)
ENGINE_COMPONENT(StarProgressPanel)

using Qv::RDCenter::Vista::QvVista;
namespace game = Tandu::Game;

namespace {

// The one event state in which the countdown runs and the start button opens the ladder; every
// other value shows "EventFinish".
constexpr int kRunning = 2;
constexpr const char* kNextStep = MessageName::MN_VictoryShow_NextStep;
// Item types that change how a reward is drawn. A type outside these three is drawn as an icon
// with "+count".
constexpr int kTimedItemType = 3;
constexpr int kCardPackType = 4;
constexpr int kChestType = 6;
constexpr float kGuideFillSeconds = 0.5f;
constexpr float kScrollSeconds = 0.2f;
// Row tints: a passed milestone a little faded, the current one warm.
const engine::Colour kOpaque{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Colour kPassedFade{1.0f, 1.0f, 1.0f, 0.8f};

game::StarProgressModule* Stars() {
    return menu::Module<game::StarProgressModule>();
}

// Gives 0 when the module or the item's row is absent. That matches none of the type constants
// above, so such a reward is drawn as a counted one.
int ItemType(int itemId) {
    auto* items = menu::Module<game::ItemModule>();
    const auto row = items ? items->GetItemJson(itemId) : nullptr;
    return row ? row->Type : 0;
}

/// The value at `index` of a reward pair, 0 when the row leaves it out.
int RewardAt(const game::Conf::IntList& reward, std::size_t index) {
    return reward && index < reward->size() ? (*reward)[index] : 0;
}

std::string ItemSprite(const std::string& atlas, int itemId) {
    return atlas + "item_" + std::to_string(itemId);
}

/// Shows `sprite` on `image` at the picture's own size.
void ShowAtNativeSize(engine::Image* image, const std::string& sprite) {
    // The name is set even if the sprite is not known to the UI system; in that case the image
    // keeps the size it had.
    if (!image) return;
    image->sprite = sprite;
    if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && ui->Sprites().Has(sprite))
        image->SetNativeSize(ui->Sprites());
}

// Answers null for a negative index, one past the end, or an empty slot, so callers can pass a
// level that has run off the ladder. The pointer is borrowed from the list and lasts only as long
// as the list keeps that row.
const game::Conf::Star_progress* Row(const std::vector<std::shared_ptr<game::Conf::Star_progress>>& rows, int index) {
    if (index < 0) return nullptr;
    return static_cast<std::size_t>(index) < rows.size() && rows[static_cast<std::size_t>(index)]
               ? rows[static_cast<std::size_t>(index)].get()
               : nullptr;
}

std::string Countdown() {
    auto* times = menu::Module<game::ActivityTimeModule>();
    const std::int64_t left = times ? times->GetActivityDownTime(ActivityTimeType::StarProgress) : 0;
    // Past its end a countdown stands at zero.
    return game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, left));
}

void Close(std::string_view key) {
    QvVista::ClosePanelUIWindow(std::string(key));
}

}  // namespace

// ---- the guide's saved step ----

std::string stars::GuideStep() {
    // A player with no saved step reads as "1", not started.
    return Kvt::Vlt::GetString(kGuideKey, "1");
}

void stars::SetGuideStep(const std::string& step) {
    Kvt::Vlt::SetString(kGuideKey, step);
}

void stars::FinishGuide() {
    const std::string step = GuideStep();
    // Steps "1" and "5" are left as they are, so a guide that never began is not marked done and a
    // second call does nothing.
    if (step != "2" && step != "3" && step != "4") return;
    // Written before the panel closes and the refresh message goes out, so whatever reads the step
    // in response already finds the guide done.
    SetGuideStep("5");
    if (auto* module = Stars()) module->ClearUpdateInfo();
    if (QvVista::GetPanelUIWindow(std::string(UIPanelName::StarProgressPanel))) Close(UIPanelName::StarProgressPanel);
    engine::Broadcast::Send(MessageName::MN_StarProgressRefresh);
}

// ---- the start pop-up ----

void StarProgressStartPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // Cleared on each opening, so that a guided opening does not leave its mark on a later
    // ordinary one.
    inGuide_ = false;
    if (stars::GuideStep() == "2") {
        stars::SetGuideStep("3");
        inGuide_ = true;
    }
    // The close button stays in the guide too: an event that has ended must not lock the player in.
    menu::SetActive(CloseBtn.Get(), true);
    menu::OnTap(CloseBtn, [this] {
        // Copied before Close, so the field is not read once the panel has begun to close.
        const bool guided = inGuide_;
        Close(UIPanelName::StarProgressStartPanel);
        if (guided) engine::Broadcast::Send(kNextStep);
    });
    menu::OnTap(StartBtn, [this] {
        Analytics::Inst().Report_activity_click("1", 3, "start");
        // Tests the state stored by the last Check; an event that is not running gives a toast and
        // leaves the pop-up open.
        if (starProgressState != kRunning) return menu::ToastKey("EventEndTip");
        // This way out sends no kNextStep of its own: the ladder opens with the step at "3" and
        // sends it from its own OnViewOpen.
        inGuide_ = false;
        Close(UIPanelName::StarProgressStartPanel);
        QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::StarProgressPanel));
    });
    // The listeners hold a handle and test it before each call, so a message that comes after the
    // panel is gone does nothing.
    const auto self = engine::Handle<StarProgressStartPanel>(this);
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->Tick();
    });
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefreshFinish, [self] {
        if (self) self->Check();
    });
    Check();
}

void StarProgressStartPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), StartBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
}

// Without a module the state counts as 1, which is not running. A running event goes straight to
// Tick, so the time shows at once instead of after the next second's message.
void StarProgressStartPanel::Check() {
    auto* module = Stars();
    starProgressState = module ? module->GetStarProgressState() : 1;
    if (starProgressState == kRunning) return Tick();
    if (TimeTmp) TimeTmp->text = menu::Localised("EventFinish");
}

// Does nothing once the event is not running, which keeps the "EventFinish" text from being
// overwritten every second.
void StarProgressStartPanel::Tick() {
    if (starProgressState == kRunning && TimeTmp) TimeTmp->text = Countdown();
}

// ---- a milestone ----

void StarProgressItem::Init(const std::string& spriteAtlas, const std::string& bgSpriteAtlas) {
    atlas = spriteAtlas;
    bgAtlas = bgSpriteAtlas;
    inited = true;
}

// The style picks an entry in both lists, and each list is checked by itself, so a short or empty
// one just leaves that part of the lettering unchanged.
void StarProgressItem::LetterLevel(int style) {
    if (!LevelTmp || style < 0) return;
    const auto at = static_cast<std::size_t>(style);
    if (at < TmpMaterial.size()) LevelTmp->outlineColour = TmpMaterial[at];
    if (at < TmpColorGradient.size()) {
        LevelTmp->fillTop = TmpColorGradient[at].top;
        LevelTmp->fillBottom = TmpColorGradient[at].bottom;
    }
}

void StarProgressItem::Fade(const engine::Colour& colour) {
    for (const auto& image : OpaqueImage)
        if (image) image->colour = colour;
}

// Fills a row in two stages: first everything is put back to a neutral look, then one of three
// states is applied by comparing LevelId with current. With current 3, milestones 1 and 2 are
// passed, 3 is the current one and 4 is locked.
void StarProgressItem::SetStarProgressItemData(int current, int itemIndex, bool isMax,
                                               const game::Conf::Star_progress& row) {
    data = row;
    GetNode().SetName(std::to_string(row.LevelId));
    if (LevelTmp) LevelTmp->text = std::to_string(row.LevelId);
    // Starts with the lettering of a milestone still ahead; the passed and current branches change
    // it to entry 0.
    LetterLevel(1);
    // The list reuses its cells, so a row may still show another milestone's state. A part not
    // reset here would stay visible after scrolling.
    for (engine::Node* node : {LockShow.Get(), UnlockShow.Get(), CurShow.Get(), ItemCountIconParent.Get()})
        menu::SetActive(node, false);
    menu::SetActive(ItemIcon.Get(), false);
    if (CountTmp) CountTmp->text.clear();
    menu::SetActive(TopImage.Get(), true);
    menu::SetActive(BottomImage.Get(), true);
    menu::SetActive(TopProgressImage.Get(), false);
    menu::SetActive(BottomProgressImage.Get(), false);
    if (Bg) Bg->sprite = bgAtlas + "starprogress_item_bg1";
    Fade(kOpaque);
    // The ladder's line runs between milestones: none below the first, none above the last.
    if (itemIndex == 0)
        menu::SetActive(BottomImage.Get(), false);
    else if (isMax)
        menu::SetActive(TopImage.Get(), false);
    if (row.LevelId < current) {
        menu::SetActive(UnlockShow.Get(), true);
        LetterLevel(0);
        Fade(kPassedFade);
        // The lit line follows the plain line beneath it, so the ends hidden just above stay
        // hidden here too. This must therefore come after the first and last rows have been
        // handled.
        menu::SetActive(TopProgressImage.Get(), TopImage && TopImage->ActiveSelf());
        menu::SetActive(BottomProgressImage.Get(), BottomImage && BottomImage->ActiveSelf());
        ShowAtNativeSize(Bg.Get(), Bg ? Bg->sprite : std::string());
        // A passed milestone stops here, so its reward icons and count stay hidden.
        return;
    }
    const int itemId = RewardAt(row.RewardItem, 0);
    const int count = RewardAt(row.RewardItem, 1);
    const int type = ItemType(itemId);
    if (type == kChestType || type == kTimedItemType) {
        // A chest shows its own small picture; a tool its big one, which is drawn at the size of the row's icon.
        menu::SetActive(ItemIcon.Get(), true);
        ShowAtNativeSize(ItemIcon.Get(),
                         type == kChestType ? ItemSprite(atlas, itemId) : ::ShowRewardItem::BigPicture(itemId));
    } else {
        // Card packs take this branch as well, so a row shows them with a count, while the panel's
        // header gives them an icon of their own without one.
        menu::SetActive(ItemCountIconParent.Get(), true);
        ShowAtNativeSize(ItemCountIcon.Get(), ::ShowRewardItem::BigPicture(itemId));
        if (CountTmp) CountTmp->text = "+" + std::to_string(count);
    }
    if (row.LevelId > current) {
        menu::SetActive(LockShow.Get(), true);
        ShowAtNativeSize(Bg.Get(), Bg ? Bg->sprite : std::string());
        return;
    }
    // Only LevelId equal to current gets this far. Just the lower line is lit, since the player
    // has climbed to this milestone but not beyond it.
    menu::SetActive(CurShow.Get(), true);
    LetterLevel(0);
    menu::SetActive(BottomProgressImage.Get(), BottomImage && BottomImage->ActiveSelf());
    // The current row has another background picture, which is why all three states set the size
    // again: a reused cell would otherwise keep the size of its former picture.
    ShowAtNativeSize(Bg.Get(), bgAtlas + "starprogress_item_b2");
}

// ---- the ladder ----

void StarProgressPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] { Close(UIPanelName::StarProgressPanel); });
    const auto self = engine::Handle<StarProgressPanel>(this);
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->Tick();
    });
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefreshFinish, [self] {
        if (self) self->Check();
    });
    auto* module = Stars();
    if (module) starProgressList = module->GetStarProgressShowData();
    const int rows = static_cast<int>(starProgressList.size());
    if (LoopListView) {
        // The bind listener is added on the first opening only and is not removed in OnViewClose;
        // adding it each time would fill every cell more than once.
        if (isInit)
            bindListener_ =
                LoopListView->bindCell.Add(*this, [this](int index, engine::Node& cell) { Bind(index, cell); });
        isInit = false;
        // Rows bound at this point may still use the curLevel of an earlier opening; setInfo below
        // binds them all again with the right one.
        LoopListView->SetItemCount(rows);
    }
    Check();
    if (stars::GuideStep() == "3") {
        // The guide shows the first milestone empty, whatever the record holds, and the show goes on to its star.
        curLevel = 0;
        // Rearms the first half of PlayGuideTween2. The step becomes "4" before the message goes
        // out, because the second half plays only at that step.
        guideIndex = 0;
        stars::SetGuideStep("4");
        setInfo(0, 0, 0);
        engine::Broadcast::Send(kNextStep);
    } else {
        // StarLevel serves as the index of the milestone being filled, so 0 means that none has
        // been reached yet.
        starProgressData = module ? module->GetStarProgressData() : nullptr;
        curLevel = starProgressData ? starProgressData->StarLevel : 0;
        setInfo(curLevel, starProgressData ? starProgressData->StarCount : 0, curLevel);
    }
    Analytics::Inst().Report_activity_view("1", 3);
}

void StarProgressPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (CloseBtn) CloseBtn->RemoveAllListeners();
    subscriptions_.Clear();
    // Ends a fill that is still running, which would otherwise go on writing to the text and the
    // bar.
    StopAllRoutines();
}

void StarProgressPanel::Check() {
    auto* module = Stars();
    starProgressState = module ? module->GetStarProgressState() : 1;
    if (starProgressState == kRunning) return Tick();
    if (TimeTmp) TimeTmp->text = menu::Localised("EventFinish");
}

void StarProgressPanel::Tick() {
    if (starProgressState == kRunning && TimeTmp) TimeTmp->text = Countdown();
}

// Here level picks the milestone whose bar is shown and scrolled to, count is the stars in it, and
// row picks the reward in the header. They differ only when the guide's second half passes its own
// values.
void StarProgressPanel::setInfo(int level, int count, int row) {
    for (engine::Component* icon :
         {static_cast<engine::Component*>(BoxIcon.Get()), static_cast<engine::Component*>(CardPackIcon.Get()),
          static_cast<engine::Component*>(RewardCountIcon.Get())})
        menu::SetActive(icon, false);
    menu::SetActive(RewardCountBg.Get(), false);
    if (curProgressRewardCount) curProgressRewardCount->text.clear();
    const auto* reward = Row(starProgressList, row);
    const auto* milestone = Row(starProgressList, level);
    // Every milestone reached: the ladder shows its last one full.
    if (!milestone && !starProgressList.empty()) {
        // With 10 milestones and level 10, level becomes 9 and count that row's CollectedNum, so a
        // need of 20 reads "20/20". An empty list skips this and shows a need of 0 with an empty
        // bar.
        level = static_cast<int>(starProgressList.size()) - 1;
        milestone = Row(starProgressList, level);
        count = milestone ? milestone->CollectedNum : 0;
        reward = milestone;
    }
    if (reward) {
        const int itemId = RewardAt(reward->RewardItem, 0);
        const int amount = RewardAt(reward->RewardItem, 1);
        const int type = ItemType(itemId);
        // One of three icons is used, and the others stay hidden from the reset at the top. A
        // timed item shares RewardCountIcon but gets no amount.
        engine::Image* shown = type == kCardPackType ? CardPackIcon.Get()
                               : type == kChestType  ? BoxIcon.Get()
                                                     : RewardCountIcon.Get();
        if (shown) {
            // A chest shows its small picture, anything else its big one.
            ShowAtNativeSize(
                shown, type == kChestType ? ItemSprite(SpriteAtlas, itemId) : ::ShowRewardItem::BigPicture(itemId));
            menu::SetActive(shown, true);
        }
        if (type != kCardPackType && type != kChestType && type != kTimedItemType) {
            menu::SetActive(RewardCountBg.Get(), true);
            if (curProgressRewardCount) curProgressRewardCount->text = "+" + std::to_string(amount);
        }
    }
    const int needed = milestone ? milestone->CollectedNum : 0;
    if (ProgressTmp) ProgressTmp->text = std::to_string(count) + "/" + std::to_string(needed);
    // The casts keep the fraction, so 3 of 5 gives 0.6 rather than 0, and a need of 0 gives an
    // empty bar instead of a division by zero.
    if (silder) silder->fillAmount(needed > 0 ? static_cast<float>(count) / static_cast<float>(needed) : 0.0f);
    if (LoopListView) {
        LoopListView->RebindAll();
        const int rows = LoopListView->itemCount;
        // A single row has nowhere to scroll and would divide by zero. Otherwise level 0 maps to
        // position 1 and the last level to 0: with 11 rows, level 3 gives 1 - 3/10 = 0.7.
        if (auto* view = LoopListView->GetNode().Find<engine::ScrollView>(); view && rows > 1) {
            // The ladder glides to the milestone the player stands at.
            const float target =
                1.0f - std::clamp(static_cast<float>(level) / static_cast<float>(rows - 1), 0.0f, 1.0f);
            // The tween runs on after this call, so it holds a handle and checks it at each read
            // and write in case the scroll view has gone.
            const engine::Handle<engine::ScrollView> scrolled(view);
            engine::tweens::To<float>([scrolled] { return scrolled ? scrolled->NormalizedPosition().y : 0.0f; },
                                      [scrolled](const float& y) {
                                          if (scrolled) scrolled->SetNormalizedPosition({0, y});
                                      },
                                      target, kScrollSeconds)
                ->SetTarget(engine::Handle<engine::Object>(this));
        }
    }
}

void StarProgressPanel::Bind(int index, engine::Node& cell) {
    const auto* row = Row(starProgressList, index);
    auto* item = cell.Find<StarProgressItem>();
    if (!row || !item) return;
    const int rows = static_cast<int>(starProgressList.size());
    // Cells are reused, so the sprite folders are handed over only the first time a cell is seen.
    if (!item->inited) item->Init(SpriteAtlas, BgSpriteAtlas);
    // curLevel is an index counted from 0 while LevelId is compared as a number from 1, hence the
    // + 1. The last row is the one whose index + 1 reaches the row count: index 4 of 5.
    item->SetStarProgressItemData(curLevel + 1, index, index + 1 >= rows, *row);
}

// The first call starts the fill and leaves FillFirst to send kNextStep when it is done; the
// second sends it itself. When the answer is false nothing has been sent, so the caller has to
// move the show on.
bool StarProgressPanel::PlayGuideTween2() {
    if (guideIndex == 0) {
        guideIndex = 1;
        const auto* first = Row(starProgressList, 0);
        StartRoutine(FillFirst(first ? first->CollectedNum : 0));
        return true;
    }
    if (stars::GuideStep() != "4") return false;
    const auto* module = Stars();
    starProgressData = module ? module->GetStarProgressData() : nullptr;
    // Steps the ladder on to its second milestone with no stars in it. It is set before setInfo so
    // that the rebound rows show the first milestone as passed.
    curLevel = 1;
    setInfo(1, 0, starProgressData ? starProgressData->StarLevel : 1);
    // Closes this panel as well, since the step is still "4", and does so before the show is told
    // to go on.
    stars::FinishGuide();
    engine::Broadcast::Send(kNextStep);
    return true;
}

// Runs one turn per frame for half a second, with t rising from 0 but staying below 1. The count
// is cut to a whole number: a need of 5 at t = 0.5 reads "2/5".
engine::Routine StarProgressPanel::FillFirst(int needed) {
    // The first milestone fills up as the guide's one star lands in it.
    for (float elapsed = 0; elapsed < kGuideFillSeconds; elapsed += engine::World::Current().GetClock().DeltaTime()) {
        const float t = elapsed / kGuideFillSeconds;
        if (ProgressTmp)
            ProgressTmp->text =
                std::to_string(static_cast<int>(static_cast<float>(needed) * t)) + "/" + std::to_string(needed);
        if (silder) silder->fillAmount(t);
        co_await engine::NextFrame();
    }
    // The loop ends before t reaches 1, so the full count and bar are set here, before the show
    // moves on.
    if (ProgressTmp) ProgressTmp->text = std::to_string(needed) + "/" + std::to_string(needed);
    if (silder) silder->fillAmount(1);
    engine::Broadcast::Send(kNextStep);
}
