/*
 * Plays a gold gain as a fixed number of coins flying to the top bar, whose counter is wound back
 * and then raised on each landing. PlayCoinTween prepares the label and the counter, launches one
 * coinTween per coin at short intervals, and finally animates the label and raises the next step.
 * Coin flights and label share coinSequence, so RestCoin can cut them all off at once.
 */
#include "meta/menu/rewards/VictoryShowCoin.h"

#include "content/audio/AudioManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "meta/menu/MenuUse.h"
#include "meta/menu/TopPanel.h"
#include "shell/modules/ItemModule.h"
#include "ui/kit/UIPanelName.h"

ENGINE_COMPONENT(VictoryShowCoin)

namespace {

constexpr int kGoldId = 1;
constexpr glm::vec2 kTakeOff{0, -300};
/// The square of the take-off scatter: coins rise up to 50 units from the take-off point.
constexpr float kTakeOffSpread = 2500;
constexpr float kSwellSeconds = 0.3f;
constexpr float kFlySeconds = 1.0f;
constexpr float kBeforeLabel = 0.2f;
constexpr float kLabelSwell = 0.3f;
constexpr float kLabelRise = 0.6f;
constexpr float kLabelStays = 1.0f;
constexpr glm::vec2 kLabelStart{0, -300};
constexpr glm::vec2 kLabelEnd{0, -100};

}  // namespace

void VictoryShowCoin::Init() {
    coinList = rewardshow::CopiesOf(Coin.Get(), kCoins);
}

// Swells for 0.3 s and flies for 1 s, so the landing comes 1.3 s after the start. The value to
// show is worked out by the caller beforehand; the bar is held by handle and tested again on
// landing, since it may have closed in the meantime.
void VictoryShowCoin::coinTween(const engine::Handle<engine::Node>& coin, const engine::Handle<engine::Node>& effect,
                                engine::Handle<TopPanel> top, glm::vec3 gold, int shownOnLanding) {
    auto sequence = NewSequence(coinSequence);
    sequence->AppendCallback([coin] {
        if (!coin) return;
        rewardshow::PlaceLocal(*coin, glm::vec2(rewardshow::InDisc(kTakeOff, kTakeOffSpread)));
        coin->SetActive(true);
    });
    sequence->Append(engine::tweens::Scale(coin, 1.0f, kSwellSeconds));
    auto fly = rewardshow::MoveWorld(coin, gold, kFlySeconds);
    fly->SetEase(engine::Ease::InBack);
    sequence->Append(fly);
    sequence->AppendCallback([coin, effect, top, shownOnLanding] {
        if (coin) rewardshow::ShowBurst(effect, coin->Position());
        rewardshow::SetActive(coin, false);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::GET_COIN);
        TopPanel* bar = top.Get();
        if (!bar) return;
        // The counter rises coin by coin to the new total.
        if (bar->GoldTmp) bar->GoldTmp->text = std::to_string(shownOnLanding);
        bar->TweenDither(1);
    });
    sequence->AppendInterval(rewardshow::kBurstSeconds);
    sequence->OnComplete([effect] { rewardshow::SetActive(effect, false); });
}

engine::Routine VictoryShowCoin::PlayCoinTween(int goldNumber, rewardshow::Effects effects) {
    if (CoinTmp) {
        CoinTmp->text.clear();
        // The previous run faded the label to alpha 0, so its colour has to be restored before it
        // can be seen again.
        CoinTmp->colour = engine::kWhite;
        rewardshow::PlaceLocal(CoinTmp->GetNode(), kLabelStart);
        CoinTmp->GetNode().SetLocalScale(0);
        menu::SetActive(CoinTmp.Get(), false);
    }
    TopPanel* top = rewardshow::PanelOf<TopPanel>(UIPanelName::TopPanel, true);
    const auto goldAt = top ? top->GetGoldPosition() : std::array<float, 2>{0, 0};
    // The z comes from this component's node, so the target differs from it only in x and y.
    const glm::vec3 gold{goldAt[0], goldAt[1], GetNode().Position().z};
    // The counter starts from what the player had before this gain.
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    const int total = items ? items->GetItemData(kGoldId).ItemCount : 0;
    // The item count already includes the gain, so it is subtracted to get the starting value.
    const int before = total - goldNumber;
    if (top && top->GoldTmp) top->GoldTmp->text = std::to_string(before);
    const engine::Handle<TopPanel> bar(top);
    for (std::size_t i = 0; i < coinList.size(); ++i) {
        // Multiplied before dividing, as (i + 1) / kCoins alone would be 0 for every coin but the
        // last. With 400 before and a gain of 100, the coins show 412, 425, 437, 450, 462, 475,
        // 487 and 500; the rounding is gone by the eighth.
        const int shown = before + goldNumber * static_cast<int>(i + 1) / kCoins;
        coinTween(coinList[i], rewardshow::EffectAt(effects, i), bar, gold, shown);
        co_await engine::Seconds(rewardshow::kBetweenFlights);
    }
    co_await engine::Seconds(kBeforeLabel);
    if (CoinTmp) {
        const engine::Handle<engine::Node> label(&CoinTmp->GetNode());
        const engine::Handle<engine::Text> text = CoinTmp;
        auto sequence = NewSequence(coinSequence);
        sequence->Append(engine::tweens::Scale(label, 1.0f, kLabelSwell));
        sequence->Append(rewardshow::MoveLocal(label, kLabelEnd, kLabelRise));
        // Fades while the label rises. Swell and rise take 0.3 + 0.6 = 0.9 s together, which fits
        // into the 1 s wait before the next step.
        sequence->Join(engine::tweens::ColourTo([text] { return text ? text->colour : engine::kClear; },
                                                [text](const engine::Colour& colour) {
                                                    if (text) text->colour = colour;
                                                },
                                                engine::Colour(1, 1, 1, 0), kLabelRise));
        CoinTmp->text = "+" + std::to_string(goldNumber);
        menu::SetActive(CoinTmp.Get(), true);
    }
    co_await engine::Seconds(kLabelStays);
    engine::Broadcast::Send(rewardshow::kNextStep);
}

// The routine is stopped before the sequences are killed, so it cannot add new ones afterwards.
// Scale 0 lets the next show's coins grow from nothing.
void VictoryShowCoin::RestCoin() {
    StopAllRoutines();
    KillSequences(coinSequence);
    for (const auto& coin : coinList) {
        if (!coin) continue;
        coin->SetLocalScale(0);
        coin->SetActive(false);
    }
    menu::SetActive(CoinTmp.Get(), false);
}
