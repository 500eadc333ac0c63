/*
 * Checks floating words, the waiting mask, the warning window and localised pictures. Parts of
 * these are reached through shared state: static hooks for the word pool and the picture lookup,
 * static instances, and one event bus. The tests fill the hooks with lambdas over their own locals
 * and TearDown empties them. Components are wired by hand, and then a frame or more is run so that
 * they can start before their behaviour is checked.
 */
#include "WidgetFixture.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "framework/events/SimpleEventManager.h"
#include "framework/pool/PoolGameObj.h"
#include "ui/widgets/CommontWaringTip.h"
#include "ui/widgets/LocalisedImages.h"
#include "ui/widgets/WordTips.h"

namespace {

using Qv::RDCenter::MessageType;
using Qv::RDCenter::SimpleEventManager;

class WordTipsTest : public WidgetTest {
protected:
    // The hooks outlive a test but their lambdas refer to its local variables, so they are emptied
    // before the next test could call them. The base class comes last and checks the fault count.
    void TearDown() override {
        WordTipManager::levelPool = nullptr;
        LocalisedPictures::loaded = nullptr;
        LocalisedPictures::find = nullptr;
        WidgetTest::TearDown();
    }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 1.6 s is 96 frames.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(WordTipsTest, WordsComeFromThePoolAndGoBackInTheOrderReturned) {
    auto& pool = Element("pool")->Add<Qv::RDCenter::PoolGameObj>();
    WordTipManager::levelPool = [&pool] { return &pool; };
    auto prefab = Element("word");
    prefab->Add<WordTip>().text = engine::Handle<engine::Text>(&prefab->Add<engine::Text>());
    // The prefab stays hidden; the clones made from it have to be switched on by Show, as checked
    // below.
    prefab->SetActive(false);
    auto& manager = Element("words")->Add<WordTipManager>();
    manager.tipPrefab = prefab;
    EXPECT_EQ(WordTipManager::instance.Get(), &manager);
    const engine::Handle<WordTipManager> second(&Element("copy")->Add<WordTipManager>());
    // The second manager is gone only after a frame has run, and its handle then tests false.
    world.RunFrame();
    EXPECT_FALSE(second) << "a second manager removes itself";

    manager.Show("+1", 1.5f, {10, 20, 0});
    manager.Show(1.5f, {0, 0, 0});
    ASSERT_EQ(manager.GetNode().ChildCount(), 2u) << "an empty pool makes clones";
    engine::Node& first = manager.GetNode().Child(0);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.Find<engine::Text>()->text, "+1");
    EXPECT_EQ(first.Position(), glm::vec3(10, 20, 0));
    // Both words last 1.5 s, so 1.6 s is enough for both to end and return to the pool.
    RunSeconds(1.6f);
    EXPECT_FALSE(first.ActiveSelf());
    // The pool counts under the prefab's name, not under a name of the clone's own.
    EXPECT_EQ(pool.Count("word"), 2u);
    manager.Show("again", 1.5f, {});
    EXPECT_EQ(manager.GetNode().ChildCount(), 2u) << "pooled words are reused";
    // Both words were waiting, and the one shown first also went back first, so it is the one
    // handed out.
    EXPECT_EQ(first.Find<engine::Text>()->text, "again") << "oldest returned first";
}

TEST_F(WordTipsTest, WaitingMaskFollowsTheLastMessage) {
    auto mask = Element("mask");
    auto& tip = Element("waiting")->Add<WaittingTip>();
    tip.maskGo = mask;
    world.RunFrame();
    // The mask node starts active, so it is the component's start that hides it.
    EXPECT_FALSE(mask->ActiveSelf());
    auto& bus = SimpleEventManager::instance();
    // Two shows and one hide tell a plain switch from a counter, which would still stand at one
    // and keep the mask up.
    bus.DispatchMsg(MessageType::GAME_SHOW_WAITING);
    bus.DispatchMsg(MessageType::GAME_SHOW_WAITING);
    bus.DispatchMsg(MessageType::GAME_HIDE_WAITING);
    EXPECT_FALSE(mask->ActiveSelf()) << "messages are not counted";
    bus.DispatchMsg(MessageType::GAME_SHOW_WAITING);
    EXPECT_TRUE(mask->ActiveSelf());
    // A destroyed tip must no longer react to the bus. The last message has no check of its own:
    // the test passes if sending it neither crashes nor raises a fault that TearDown counts.
    engine::DestroyNow(tip.NodeHandle());
    bus.DispatchMsg(MessageType::GAME_HIDE_WAITING);
}

TEST_F(WordTipsTest, InformationPageComesBackToTheMessageBeforeFinishing) {
    auto root = Element("warning");
    auto& tip = root->Add<CommontWaringTip>();
    tip.PanelGO = Element("panel", root);
    tip.maskGo = Element("mask", root);
    tip.infoBtn = Element("info", root);
    tip.ScrollViewGO = Element("page", root);
    tip.LbContent = engine::Handle<engine::Text>(&Element("label", root)->Add<engine::Text>());
    world.RunFrame();
    EXPECT_EQ(CommontWaringTip::Inst.Get(), &tip);
    int finished = 0;
    tip.OnOkAction = [&finished] { ++finished; };
    tip.ShowWind(std::string("Play time is over"));
    // From here HideWind has two stages. With the page open it only returns to the message,
    // without calling OnOkAction; with the message showing it calls the action once and hides both
    // panel and mask.
    tip.OnClickInfo();
    EXPECT_TRUE(tip.ScrollViewGO->ActiveSelf());
    EXPECT_FALSE(tip.infoBtn->ActiveSelf());
    tip.HideWind();
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(tip.PanelGO->ActiveSelf()) << "back on the message at once";
    EXPECT_TRUE(tip.infoBtn->ActiveSelf());
    EXPECT_FALSE(tip.ScrollViewGO->ActiveSelf());
    EXPECT_EQ(tip.LbContent->text, "Play time is over");
    tip.HideWind();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tip.PanelGO->ActiveSelf());
    EXPECT_FALSE(tip.maskGo->ActiveSelf());
}

TEST_F(WordTipsTest, LocalisedSpriteNamesLoseTheirSuffixCharacters) {
    struct Case {
        const char* sprite;
        std::optional<std::string> base;
    };
    // The suffix works as a set of characters cut from the end, so it can eat into the name:
    // "title_en" loses n, e and _, and then the e of "title". "btn_play_en" stops at y, which is
    // not in the set. A name without a language suffix gives no value, which differs from giving
    // the name back unchanged.
    for (const Case& c : {Case{"btn_play_en", "btn_play"}, Case{"title_en", "titl"}, Case{"logo_en_ja", "logo_en_ja"},
                          Case{"start_pt_BR", "star"}, Case{"plain", std::nullopt}})
        EXPECT_EQ(MutiLanguageTxtImg::BaseName(c.sprite), c.base) << c.sprite;
}

TEST_F(WordTipsTest, PictureSwapWaitsForThePicturesAndCentresInItsBar) {
    ui.Sprites().Register("text/title_en", {.pixelSize = {180, 40}});
    ui.Sprites().Register("text/title_ja", {.pixelSize = {200, 40}});
    ui.Sprites().Register("text/title_ar", {.pixelSize = {320, 40}});
    std::string language = "_ja";
    bool loaded = false;
    LocalisedPictures::loaded = [&loaded] { return loaded; };
    // Answers only for the shortened name "text/titl", so the swap succeeds only if it looks up
    // the base name and not the full sprite name.
    LocalisedPictures::find = [&language](const std::string& base) {
        return base == "text/titl" ? "text/title" + language : std::string();
    };
    auto node = Element("title");
    // Kept inactive while the components are added and linked, so that they start with their
    // fields already set.
    node->SetActive(false);
    node->Find<engine::UiRect>()->anchoredPosition = {5, 7};
    node->Add<engine::Image>().sprite = "text/title_en";
    auto& swap = node->Add<MutiLanguageTxtImg>();
    auto& bar = node->Add<CleaBarImgMid>();
    bar._MutiLanguageTxtImg = engine::Handle<MutiLanguageTxtImg>(&swap);
    bar.maxLength = 300;
    node->SetActive(true);
    world.RunFrames(3);
    EXPECT_FALSE(swap.flashDone) << "waits for the pictures";
    loaded = true;
    world.RunFrames(2);
    ASSERT_TRUE(swap.flashDone);
    EXPECT_EQ(swap.texNameDefault, "text/titl");
    EXPECT_EQ(swap.thisImg->sprite, "text/title_ja");
    // The picture is 200 wide in a bar of 300, so it moves by (300 - 200) / 2 = 50 from its x of
    // 5.
    EXPECT_EQ(node->Find<engine::UiRect>()->anchoredPosition, glm::vec2(55, 7));
    language = "_ar";
    // Switching the node off and on makes the swap run again with the new language.
    node->SetActive(false);
    node->SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(swap.thisImg->sprite, "text/title_ar");
    // At 320 the picture exceeds the bar's 300, so x keeps the 55 from the earlier swap.
    EXPECT_EQ(node->Find<engine::UiRect>()->anchoredPosition, glm::vec2(55, 7))
        << "a picture wider than the bar stays put";
}

}  // namespace
