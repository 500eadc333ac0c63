/*
 * Drives the reward show, the card pack panel, the gem panel and the collection through the real
 * windows and checks what a player would see. Rewards are written into the item module's queue and
 * collection records into the codex module, the windows are opened, and frames are run until the
 * panels have caught up. One fixture works without a server and steps the show on by broadcast;
 * the other queues server replies and waits for them. Both read what a dialog was given from its
 * window's user data, so a check follows the path from module to panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Broadcast.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/device/PreferenceStore.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiSystem.h"
#include "level/ui/GuidePanel.h"
#include "meta/cards/BoxRewardPanel.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CardOptionalPanel.h"
#include "meta/cards/CardPackRewardPanel.h"
#include "meta/cards/CodexPanel.h"
#include "meta/cards/ShellRoot.h"
#include "meta/menu/BottomPanel.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/NoServerRoads.h"
#include "shell/ShellServices.h"
#include "shell/modules/CodexModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/StartedShell.h"
#include "shell/net/records/CodexData.h"
#include "storage/Vlt.h"
#include "storage/VltHelper.h"
#include "support/DrainUntil.h"
#include "support/TempFolder.h"

namespace Tandu::Cards {
namespace {

using Game::ModelOrderType;
using Qv::RDCenter::Vista::QvVista;

/// The real window root and the started shell without a server: the reward show and the card panels over the baked
/// content, fed through the modules as replies would feed them.
class CardShow : public ShellRoot {
protected:
    // The base set-up binds the preference store first, because the shell reads it as it starts.
    // The server roads are replaced before StartGame too, and the modules can be fetched only
    // after it, since starting the game is what brings them up.
    void SetUp() override {
        ShellRoot::SetUp();
        tandu::testing::NoServerRoads();
        StartGame();
        items = Game::Game::Instance().GetModule<Game::ItemModule>();
        codex = Game::Game::Instance().GetModule<Game::CodexModule>();
    }

    // Builds a pack whose cards have consecutive IDs from 1201, the same model, quality 1 and a
    // count of one. Pack(2001, 2) holds cards 1201 and 1202. Tests that need other qualities
    // replace the card records afterwards.
    static Game::CardPackRef Pack(int id, int cards) {
        auto pack = std::make_shared<Game::ReturnMainShowCardPackData>();
        pack->CardPackItemId = id;
        for (int i = 0; i < cards; ++i) {
            auto card = std::make_shared<ShowCardData>();
            card->CardJson = std::make_shared<Conf::Collection_card>(
                Conf::Collection_card{.ID = 1201 + i, .ModelID = 1034, .Quality = 1});
            card->CardCount = 1;
            pack->CardPackShowCardData.push_back(card);
        }
        return pack;
    }
    // Reads back the tuple the open pack window was given. Without a window or its data the result
    // is a default Show with an empty pack pointer, so a caller that reads through the pack needs
    // the window to be up.
    static CardPackRewardPanel::Show PackShown() {
        auto* window = QvVista::GetPanelUIWindow("CardPackRewardPanel");
        const auto* data = window ? window->GetUserData("_", false) : nullptr;
        return data ? data->GetUserObject<CardPackRewardPanel::Show>() : CardPackRewardPanel::Show{};
    }
    /// Ends the open dialog as its last tap does: it closes and the show goes on.
    void NextStep(const char* open) {
        // The window is closed before the message goes out. Consecutive packs use the same window
        // key, so whatever is found under that key afterwards belongs to the next step and not to
        // the dialog just ended.
        QvVista::ClosePanelUIWindow(open);
        engine::Broadcast::Send("MN_VictoryShow_NextStep");
        world.RunFrames(4);
    }

    // Tweens and animations advance through this system as the world runs its frames. As a member
    // of the derived class it is destroyed before the inherited world it refers to.
    engine::AnimationSystem animation{world};
    Game::ItemModule* items = nullptr;
    Game::CodexModule* codex = nullptr;
};

// Four order entries make four dialogs. BoxReward shows chest 1015 but leaves it queued,
// BoxCardPack takes pack 2001 out of that chest, and the two CardPack entries take 2002 and 2003
// in queue order.
TEST_F(CardShow, AChestKeepsItsPackForTheNextStepAndPacksOfTheirOwnFollowTheLastMarked) {
    // This has to be a reference: the test fills the module's own queue through it and later
    // watches the show take entries away.
    auto& data = items->GetReturnMainShowData();
    Game::ReturnMainShowBoxData chest;
    chest.BoxItemId = 1015;
    chest.BoxRewardData = {std::make_shared<ItemData>(ItemData{.ItemCount = 200, .ItemId = 1}),
                           std::make_shared<ItemData>(ItemData{.ItemCount = 1, .ItemId = 2001})};
    chest.CardPackData = Pack(2001, 2);
    data.BoxData = {chest};
    data.CardPackData = {Pack(2002, 3), Pack(2003, 4)};
    // The order list decides which queue each step draws from, so its entries must match the
    // contents: one chest, that chest's pack, then two packs of their own.
    items->GetReturnMainShowOrder() = {ModelOrderType::BoxReward, ModelOrderType::BoxCardPack, ModelOrderType::CardPack,
                                       ModelOrderType::CardPack};
    QvVista::GetOrOpenPanelUIWindow("victoryShowPanel");
    world.RunFrames(4);

    ASSERT_NE(ViewOf<BoxRewardPanel>("BoxRewardPanel"), nullptr);
    ASSERT_EQ(data.BoxData.size(), 1u) << "the chest stays queued for its pack";

    NextStep("BoxRewardPanel");
    ASSERT_NE(ViewOf<CardPackRewardPanel>("CardPackRewardPanel"), nullptr);
    EXPECT_EQ(std::get<0>(PackShown())->CardPackItemId, 2001);
    // Two cards, as asked of Pack for 2001; the panel's card count follows the pack and not the
    // number of slots it has.
    EXPECT_EQ(ViewOf<CardPackRewardPanel>("CardPackRewardPanel")->Cards().size(), 2u);
    EXPECT_TRUE(data.BoxData.empty()) << "the chest leaves with its pack";

    NextStep("CardPackRewardPanel");
    EXPECT_EQ(std::get<0>(PackShown())->CardPackItemId, 2002);
    // The fourth element of the tuple marks the last pack. It is false for 2002 because 2003 is
    // still queued, and true for 2003 with nothing behind it.
    EXPECT_FALSE(std::get<3>(PackShown())) << "another pack follows";
    NextStep("CardPackRewardPanel");
    EXPECT_EQ(std::get<0>(PackShown())->CardPackItemId, 2003);
    EXPECT_TRUE(std::get<3>(PackShown())) << "the last pack of the show";
    EXPECT_EQ(ViewOf<CardPackRewardPanel>("CardPackRewardPanel")->Cards().size(), 4u);

    NextStep("CardPackRewardPanel");
    // This fourth step finds the order list used up, so the show closes its own window instead of
    // opening another dialog.
    EXPECT_EQ(QvVista::GetPanelUIWindow("victoryShowPanel"), nullptr) << "the queue has run out";
}

// With neither a chest nor a pack queued, no dialog opens that could send the next-step message.
// The show must therefore pass over both entries by itself, and it has to do so within the four
// frames run here.
TEST_F(CardShow, APackStepWithNothingQueuedGoesOnAndTheShowEnds) {
    items->GetReturnMainShowOrder() = {ModelOrderType::BoxCardPack, ModelOrderType::CardPack};
    QvVista::GetOrOpenPanelUIWindow("victoryShowPanel");
    world.RunFrames(4);
    EXPECT_EQ(QvVista::GetPanelUIWindow("CardPackRewardPanel"), nullptr);
    EXPECT_EQ(QvVista::GetPanelUIWindow("victoryShowPanel"), nullptr);
}

// Two taps are tried at awkward moments: one during the entry, which must tear the pack, and one
// during the tearing, which must be ignored. IsTween is what tells them apart, being false in the
// first case and true in the second.
TEST_F(CardShow, APackTornWhileItJumpsInKeepsTapsAwayUntilItsCardsLieFaceUp) {
    // The tuple is put into the window's data before any further frame runs, so the panel finds
    // its pack when it starts. Passing true to GetUserData lets the data be written to directly,
    // where PackShown passes false and checks for null.
    QvVista::GetOrOpenPanelUIWindow("CardPackRewardPanel")->GetUserData("_", true)->userObject =
        CardPackRewardPanel::Show(Pack(2001, 2), glm::vec3(0), glm::vec3(0), true);
    world.RunFrames(2);
    auto* panel = ViewOf<CardPackRewardPanel>("CardPackRewardPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->CloseBtn);
    EXPECT_FALSE(panel->IsTween()) << "a tap may tear the pack during its entry";
    // The click callback is run directly, so the outcome depends on the panel's own state and not
    // on hit testing.
    panel->CloseBtn->RunClickCallBack();
    EXPECT_TRUE(panel->IsOpenCardPack());
    // The entry's end comes while the pack tears: a second tap then must not fly cards that are not out.
    world.RunFrames(30);
    EXPECT_TRUE(panel->IsTween());
    panel->CloseBtn->RunClickCallBack();
    // Ninety more frames give a wrongly accepted second tap time to show: the panel would have
    // closed, or the first card would be hidden or shrunk.
    world.RunFrames(90);
    EXPECT_NE(QvVista::GetPanelUIWindow("CardPackRewardPanel"), nullptr);
    const auto* first = panel->CardPackListRect[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetNode().ActiveSelf()) << "the cards come out";
    // The scale tells a card lying out from one on its way to the collection, which is why being
    // active alone is not enough here.
    EXPECT_GT(first->GetNode().LocalScale().x, 0.5f) << "and are not flying away";
    // Once they lie face up, the next tap sends them to the collection and the panel closes.
    world.RunFrames(5 * 60);
    // The tween flag has to be clear before the last tap, otherwise that tap would be swallowed
    // like the second one and the panel would stay.
    EXPECT_FALSE(panel->IsTween());
    panel->CloseBtn->RunClickCallBack();
    world.RunFrames(3 * 60);
    EXPECT_EQ(QvVista::GetPanelUIWindow("CardPackRewardPanel"), nullptr);
}

// Uses one card without a glow and two with different ones, so that both the choice of effect and
// its height over the card are checked.
TEST_F(CardShow, CardsFaceUpTakeTheGlowOfTheirQuality) {
    auto pack = Pack(2001, 3);
    const int qualities[] = {1, 4, 5};
    // Pack gives its cards quality 1, so each record is replaced by one with the same ID and the
    // wanted quality. This happens before the pack is handed to the panel.
    for (std::size_t i = 0; i < 3; ++i)
        pack->CardPackShowCardData[i]->CardJson = std::make_shared<Conf::Collection_card>(
            Conf::Collection_card{.ID = 1201 + static_cast<int>(i), .ModelID = 1034, .Quality = qualities[i]});
    QvVista::GetOrOpenPanelUIWindow("CardPackRewardPanel")->GetUserData("_", true)->userObject =
        CardPackRewardPanel::Show(pack, glm::vec3(0), glm::vec3(0), true);
    world.RunFrames(2);
    auto* panel = ViewOf<CardPackRewardPanel>("CardPackRewardPanel");
    ASSERT_TRUE(panel && panel->CloseBtn && panel->EffectParent);
    // The list starts at quality 3, so a glow sits at index quality minus 3: quality 4 at 1 and
    // quality 5 at 2. Index 3 is the burst, which belongs to no quality.
    ASSERT_EQ(panel->EffectObj.size(), 4u) << "the glows of qualities 3 to 5, then the burst";
    panel->CloseBtn->RunClickCallBack();
    world.RunFrames(6 * 60);
    ASSERT_FALSE(panel->IsTween()) << "the cards lie face up";
    // The glows over each card, by their height above the card's centre in the holder's space.
    const engine::Node& holder = *panel->EffectParent;
    // An effect counts for a card when it is active, carries a CardEffect and lies within one unit
    // of the card's centre sideways. The card's world position is converted first because the
    // effects' local positions are in the holder's space. Returning a list lets a missing glow and
    // a doubled one both be noticed.
    auto riseOver = [&](int card) -> std::vector<float> {
        const glm::vec3 centre =
            holder.InverseTransformPoint(panel->CardPackListRect[std::size_t(card)]->GetNode().Position());
        std::vector<float> rises;
        for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
            const engine::Node& effect = holder.Child(i);
            if (!effect.ActiveSelf() || !effect.Find<CardEffect>()) continue;
            if (std::abs(effect.LocalPosition().x - centre.x) < 1) rises.push_back(effect.LocalPosition().y - centre.y);
        }
        return rises;
    };
    EXPECT_TRUE(riseOver(0).empty()) << "a quality-1 card has no glow";
    ASSERT_EQ(riseOver(1).size(), 1u);
    // The quality-4 glow sits raised by the panel's constant, while the quality-5 glow below sits
    // on the card's centre, so its expected rise is 0.
    EXPECT_NEAR(riseOver(1)[0], CardPackRewardPanel::kQuality4GlowRise, 0.01f);
    ASSERT_EQ(riseOver(2).size(), 1u);
    EXPECT_NEAR(riseOver(2)[0], 0, 0.01f);
    // The cards fly off without their effects.
    panel->CloseBtn->RunClickCallBack();
    world.RunFrames(2);
    // Here every child of the holder is checked, not just the glows over a card, so an effect left
    // behind anywhere in the holder would be found.
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) EXPECT_FALSE(holder.Child(i).ActiveSelf());
}

// The label is filled once as the panel opens and again on the refresh message. No frame runs
// between the message and the last check, so the panel must update while the message is being
// sent.
TEST_F(CardShow, TheGemPanelShowsTheGemsLeftOnceTheCollectionChanges) {
    // Writes a collection record to text, the form SetCodexData takes. Only the gem count differs
    // between the two calls, so a changed label can come from nothing else.
    const auto record = [](int gems) {
        CodexData data;
        data.CodexProgress.ProgressLevel = 1;
        data.GemCount = gems;
        return WriteRecordText(data);
    };
    codex->SetCodexData(record(200), "", 2);
    QvVista::GetOrOpenPanelUIWindow("CardOptionalPanel");
    world.RunFrames(4);
    auto* panel = ViewOf<CardOptionalPanel>("CardOptionalPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GemCountTmp);
    EXPECT_EQ(panel->GemCountTmp->text, "200");
    // A chosen card bought from here: the reply brings the record with fewer gems, and the collection refreshes.
    codex->SetCodexData(record(50), "", 2);
    engine::Broadcast::Send("MN_CodexRefresh");
    EXPECT_EQ(panel->GemCountTmp->text, "50");
}

/// The started shell over a recording business server, with the real window root over the baked content.
class CodexClaim : public Game::StartedShell {
protected:
    // Faults are cleared first, so the count checked at the end of a test includes those raised
    // while the content and shell start. The baked windows exist before the shell does. The chest
    // list is set last because it lives in the started codex module; its steps at 50 and 120
    // points put a record of 60 past the first chest only.
    CodexClaim() {
        engine::ResetFaults();
        baked_.emplace(world, ui);
        StartShell();
        codex = Game::Game::Instance().GetModule<Game::CodexModule>();
        codex->codexBoxListJson = {std::make_shared<Conf::Collection_score_reward>(Conf::Collection_score_reward{
                                       .ID = 1, .NeedScore = 50, .Reward = std::vector<int>{1015, 1}}),
                                   std::make_shared<Conf::Collection_score_reward>(Conf::Collection_score_reward{
                                       .ID = 2, .NeedScore = 120, .Reward = std::vector<int>{1016, 1}})};
    }
    // Empties the shared services while the interface and the baked content still exist, since
    // members are destroyed after this body. The next test then starts without hooks left from
    // this one.
    ~CodexClaim() override { Game::ShellServices::Get() = Game::ShellServices{}; }
    // The points go into two fields of the progress. Record(1, 1, 60) means progress level 1,
    // reward level 1 and 60 in both point fields.
    static std::string Record(int progressLevel, int rewardLevel, int points) {
        CodexData data;
        data.CodexProgress = {progressLevel, points, rewardLevel, points};
        return WriteRecordText(data);
    }
    /// Runs frames, with the replies in flight let in between, until `done` or a game minute has passed.
    template <class Done>
    bool RunUntil(Done done) {
        // At 60 frames a second, 3600 frames make the minute. The condition is tested before each
        // frame, so one that already holds runs none, and it is tested once more for the result;
        // it must therefore bear being called repeatedly.
        for (int frame = 0; frame < 3600 && !done(); ++frame) {
            engine::testing::DrainFor(std::chrono::milliseconds(1));
            world.RunFrames(1);
        }
        return done();
    }
    template <class Panel>
    static Panel* ViewOf(const char* key) {
        // Gives null while the window is missing, while it has no view yet, or when the view is of
        // another type, which makes it usable as a waiting condition.
        auto* window = QvVista::GetPanelUIWindow(key);
        return window ? dynamic_cast<Panel*>(window->viewBehaviour()) : nullptr;
    }

    engine::UiSystem ui{world};
    // Optional so that it can be built in the constructor's body after the faults are reset. It is
    // declared after the interface it uses and so is destroyed before it.
    std::optional<Qv::RDCenter::Vista::BakedContent> baked_;
    Game::CodexModule* codex = nullptr;
};

// Follows one claim from end to end: red dot, collection, request, reply, return home and the
// chest dialog. The reward level going from 1 to 0 in the record is what turns the red dot off.
TEST_F(CodexClaim, AClaimedChestGoesHomeAndOpensInTheRewardShowFromItsButton) {
    codex->SetCodexData(Record(1, 1, 60), "", 1);
    // The collection opens as a player opens it, from the bottom bar.
    QvVista::GetOrOpenPanelUIWindow("BottomPanel");
    ASSERT_TRUE(RunUntil([] { return ViewOf<BottomPanel>("BottomPanel") != nullptr; }));
    BottomPanel* bar = ViewOf<BottomPanel>("BottomPanel");
    ASSERT_TRUE(bar->CodexRed);
    EXPECT_TRUE(bar->CodexRed->ActiveSelf()) << "the tab's red dot says a chest waits";
    bar->CodexBtnItem->ClickBtn->RunClickCallBack();
    ASSERT_TRUE(RunUntil([] { return ViewOf<CodexPanel>("CodexPanel") != nullptr; }));
    CodexPanel* panel = ViewOf<CodexPanel>("CodexPanel");
    ASSERT_TRUE(panel->ScoreRewardBtn);
    // The position is taken before the click, because the claim closes the collection and the
    // button goes with it.
    const glm::vec3 button = panel->ScoreRewardBtn->GetNode().Position();
    // The reply is queued before the click that asks for it. It brings the new record, with
    // progress level 2 and no reward waiting, and names chest 1015 as the one to show.
    replies = {R"({"Code":0,"Msg":"","CodexData":")" + Record(2, 0, 60) + R"(","ShowChestItem":"1015"})"};
    panel->ScoreRewardBtn->RunClickCallBack();
    ASSERT_TRUE(RunUntil([] { return ViewOf<BoxRewardPanel>("BoxRewardPanel") != nullptr; }));
    // The request has an empty body, so the claim does not say which chest it is for; the chest
    // shown comes from the reply.
    EXPECT_EQ(sent.back(), "3054 {}");
    EXPECT_EQ(QvVista::GetPanelUIWindow("CodexPanel"), nullptr) << "home first, as the bottom bar goes";
    const auto* data = QvVista::GetPanelUIWindow("BoxRewardPanel")->GetUserData("_", false);
    ASSERT_NE(data, nullptr);
    const auto shown = data->GetUserObject<BoxRewardPanel::Show>();
    EXPECT_EQ(std::get<0>(shown).BoxItemId, 1015);
    EXPECT_EQ(std::get<1>(shown), button) << "the chest starts where its button sat";
    // The third element is the scale the chest starts at, given along with the button's position
    // so that it can grow out of the button.
    EXPECT_EQ(std::get<2>(shown), glm::vec3(0.2f));
    EXPECT_EQ(codex->GetCodexData()->CodexProgress.RewardLevel, 0);
    EXPECT_FALSE(bar->CodexRed->ActiveSelf()) << "and goes once it is claimed";
    EXPECT_EQ(engine::FaultCount(), 0);
}

// Covers two guides sharing one window. The first must be gone before the second is tried, or its
// window would be taken for the finger guide's.
TEST_F(CodexClaim, TheCollectionsGuidesPointAtTheChestAndThenHomeOnceNoChildWindowIsOpen) {
    codex->SetCodexData(Record(1, 0, 10), "", 1);
    QvVista::GetOrOpenPanelUIWindow("BottomPanel");
    ASSERT_TRUE(RunUntil([] { return ViewOf<BottomPanel>("BottomPanel") != nullptr; }));
    ViewOf<BottomPanel>("BottomPanel")->CodexBtnItem->ClickBtn->RunClickCallBack();
    ASSERT_TRUE(RunUntil([] { return ViewOf<CodexPanel>("CodexPanel") != nullptr; }));
    CodexPanel* panel = ViewOf<CodexPanel>("CodexPanel");
    // Returns a pointer into the window's own data, or null without a window, without data or with
    // data of another type. It is asked for afresh at each check, since the pointer lasts no
    // longer than that window.
    const auto guideData = [] {
        auto* window = QvVista::GetPanelUIWindow("GuidePanel");
        const auto* data = window ? window->GetUserData("_", false) : nullptr;
        return data ? std::any_cast<Game::guidePanelData>(&data->userObject) : nullptr;
    };

    // The chest guide: its words over the chest, and the guide marks itself running once it shows.
    Game::Game::Instance().codexGuiding = false;
    panel->GuideClickTheTreasureBox();
    // The guide is recorded as shown under its key at once, before a frame has run. The empty
    // default tells a key never written from the stored mark.
    EXPECT_EQ(Kvt::Vlt::GetString(std::string(CodexPanel::kGuideKey), ""), "1");
    ASSERT_NE(guideData(), nullptr);
    EXPECT_EQ(guideData()->bkText, "Collection_desc_3");
    EXPECT_EQ(guideData()->fingerEase, glm::vec2(-50, -30));
    // The flag is set by the guide as it shows and not by the call that opens it, so frames have
    // to run before it can be read.
    ASSERT_TRUE(RunUntil([] { return Game::Game::Instance().codexGuiding; }));
    // The collection's close ends a running codex guide.
    QvVista::ClosePanelUIWindow("CodexPanel");
    ASSERT_TRUE(RunUntil([] { return QvVista::GetPanelUIWindow("GuidePanel") == nullptr; }));

    // The finger guide waits three seconds and while a child window is open, then points at the home button.
    QvVista::GetOrOpenPanelUIWindow("CodexPanel");
    ASSERT_TRUE(RunUntil([] { return ViewOf<CodexPanel>("CodexPanel") != nullptr; }));
    // Closing the collection ended the earlier panel, so the view is looked up again.
    panel = ViewOf<CodexPanel>("CodexPanel");
    // The child window is marked open before the routine starts, so there is no moment at which
    // the guide could slip through.
    panel->setWindow(true);
    panel->StartRoutine(panel->checkFingerGuide());
    // Three and a half seconds is past the guide's own delay, so its absence here is owed to the
    // child window and not to the wait.
    world.RunSeconds(3.5);
    EXPECT_EQ(QvVista::GetPanelUIWindow("GuidePanel"), nullptr) << "a child window holds the guide back";
    panel->setWindow(false);
    ASSERT_TRUE(RunUntil([&] { return guideData() != nullptr; }));
    EXPECT_EQ(guideData()->size, glm::vec2(90, 75));
    // The target is the home button of the bottom bar, another window, so the bar has to be open
    // for this guide.
    EXPECT_EQ(guideData()->fingerPos, ViewOf<BottomPanel>("BottomPanel")->HomeBtnItem->GetNode().Position());
    EXPECT_EQ(engine::FaultCount(), 0);
}

}  // namespace
}  // namespace Tandu::Cards
