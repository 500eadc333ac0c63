#include "meta/castle/rank/UIRank.h"

#include <algorithm>

#include "engine/assets/StringTable.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleStart.h"
#include "meta/castle/CastleViewTipControl.h"
#include "meta/castle/rank/RankMgr.h"

ENGINE_COMPONENT(UIRankItem)
ENGINE_COMPONENT(UIRank)
ENGINE_COMPONENT(RankStartTip)
ENGINE_COMPONENT(CheckRankShowStartTip)

namespace {

constexpr engine::Colour kMineColour{0x44 / 255.0f, 0x85 / 255.0f, 0x1C / 255.0f, 1};
constexpr engine::Colour kRivalColour{0xAC / 255.0f, 0x47 / 255.0f, 0x0A / 255.0f, 1};
constexpr int kFinished = 2;
constexpr int kLastChestPlace = 10;
constexpr int kRankStartLevel = 15;
constexpr float kTickSeconds = 1.0f;

}  // namespace

void UIRankItem::SetItemInfo(const IRankItem& data) {
    const engine::Colour colour = data.isMine ? kMineColour : kRivalColour;
    if (LbName) {
        LbName->key.clear();
        LbName->text = data.isMine ? engine::StringTable::Get().Text("Rank_You") : data.Name;
        LbName->colour = colour;
    }
    if (LbScore) LbScore->text = std::to_string(data.Score);
    castle::SetActive(OtherBG, !data.isMine);
    castle::SetActive(OwnGB, data.isMine);
    const bool medal =
        data.RankIndex >= 1 && data.RankIndex <= 3 && static_cast<std::size_t>(data.RankIndex) <= rankIcons.size();
    if (RankIcon) {
        RankIcon->GetNode().SetActive(medal);
        if (medal) RankIcon->sprite = rankIcons[static_cast<std::size_t>(data.RankIndex - 1)];
    }
    if (LblRankIndex) {
        LblRankIndex->GetNode().SetActive(!medal);
        LblRankIndex->text = std::to_string(data.RankIndex);
        LblRankIndex->colour = colour;
    }
}

void UIRank::Start() {
    castle::OnTap(closeBtn, *this, [this] { OnClose(); });
    castle::OnTap(myRowBtn, *this, [this] {
        if (RankMgr::Inst().GetActiveState() == kFinished) DoReward();
    });
}

void UIRank::OnEnable() {
    RankMgr::Inst().UpdateRank();
    InitView();
}

void UIRank::InitView() {
    RankMgr& ranks = RankMgr::Inst();
    std::vector<UserRank> rows = ranks.GetRankList();
    rows.push_back(ranks.GetMyRank());
    std::stable_sort(rows.begin(), rows.end(), [](const UserRank& a, const UserRank& b) { return a.Score > b.Score; });
    if (rows.size() > kShownRows) rows.resize(kShownRows);
    StartRoutine(CheckLessTime());
    if (ItemParent && ItemObj) {
        for (std::size_t i = 0; i < ItemParent->ChildCount(); ++i) ItemParent->Child(i).SetActive(false);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            engine::Node* row =
                i < ItemParent->ChildCount() ? &ItemParent->Child(i) : engine::Clone(*ItemObj, ItemParent).Get();
            if (!row) continue;
            row->SetActive(true);
            if (auto* item = row->Find<UIRankItem>()) {
                item->SetItemInfo({rows[i].NickName, rows[i].Score, rows[i].RankIndex, rows[i].IsMine == 1});
            }
        }
    }
    const UserRank& mine = ranks.GetMyRank();
    if (MyRankItem) MyRankItem->SetItemInfo({"You", mine.Score, mine.RankIndex, true});
    if (ranks.GetActiveState() == kFinished && mine.RankIndex > kLastChestPlace) ranks.ChangeActiveTo0();
}

void UIRank::OnClose() {
    CloseCastleTip(GetNode());
}

void UIRank::DoReward() {
    OnClose();
    // The chest ends the cycle as it opens; no goods come with it.
    RankMgr::Inst().ChangeActiveTo0();
}

bool UIRank::UpdateLessTime(std::int64_t target) {
    const std::int64_t span = target - RankMgr::Now();
    if (span < 0) {
        engine::LogInfo("Finished.....");
        if (LessTime) LessTime->text = "00:00:00";
        return false;
    }
    if (LessTime) LessTime->text = castle::Hms(span);
    return true;
}

engine::Routine UIRank::CheckLessTime() {
    while (UpdateLessTime(RankMgr::Inst().FinisheTime())) co_await engine::RealSeconds(kTickSeconds);
}

// ---- start tip

void RankStartTip::Start() {
    castle::OnTap(okBtn, *this, [this] { OnClick(); });
}

void RankStartTip::OnEnable() {
    if (residuetTimeTxt)
        residuetTimeTxt->text = CheckRankShowStartTip::DaysHours(RankMgr::Inst().FinisheTime() - RankMgr::Now());
}

void RankStartTip::OnClick() {
    CloseCastleTip(GetNode());
    auto* manager = CastleBuilding::UIManager::instance();
    if (manager && manager->_CastleBuildMenuControl) manager->_CastleBuildMenuControl->ShowRank();
}

// ---- rank button

std::string CheckRankShowStartTip::DaysHours(std::int64_t seconds) {
    if (seconds < 0) return "0d0h";
    return std::to_string(seconds / 86400) + "d" + std::to_string((seconds % 86400) / 3600) + "h";
}

void CheckRankShowStartTip::Start() {
    StartRoutine(Watch());
}

void CheckRankShowStartTip::Refresh() {
    RankMgr& ranks = RankMgr::Inst();
    castle::SetActive(RankBtn, ranks.GetActiveState() == 1 && ranks.GetShowStartState() == 1);
    if (LessTimeInfo) {
        LessTimeInfo->text =
            ranks.GetActiveState() == kFinished ? "0d0h" : DaysHours(ranks.FinisheTime() - RankMgr::Now());
    }
}

engine::Routine CheckRankShowStartTip::Watch() {
    while (true) {
        const int level = castle::CurLevel();
        RankMgr& ranks = RankMgr::Inst();
        if (level == kRankStartLevel && ranks.GetShowStartState() == 0) {
            while (true) {
                auto* manager = CastleBuilding::UIManager::instance();
                const bool ready = manager && !manager->moneyInning && manager->starBitInningState != 0 &&
                                   manager->_CastleBuildMenuControl &&
                                   manager->_CastleBuildMenuControl->_CastleStartBtn &&
                                   manager->_CastleBuildMenuControl->_CastleStartBtn->showDone;
                if (ready) break;
                co_await engine::EndOfFrame();
            }
            co_await engine::RealSeconds(0.1f);
            ranks.CheckRankTip();
        } else if (level > kRankStartLevel && ranks.GetShowStartState() == 0) {
            ranks.SetShowTipState();
        }
        Refresh();
        co_await engine::EndOfFrame();
    }
}
