/*
 * Shows numbers as rows of digit pictures. A request is clamped to zero or more and dropped if
 * that number is already shown; otherwise a routine replaces an equal-cell grid with a row the
 * first time, then sets one image per digit, cloning more as needed. The total width can shift the
 * whole row left to keep it centred. A clock widget shares the digit drawing, and a small subclass
 * shows the current level on activation.
 */
#include "ui/widgets/NumImgTipCom.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(NumImgTipCom)
ENGINE_COMPONENT(ComTimeHMS)
ENGINE_COMPONENT(NumImgTipCom1)

namespace {

constexpr int kLastDigit = 9;

/// Shows digit `digit` of the table on the image at its native size; returns the picture's width.
float ShowDigitSprite(engine::Image& image, const std::vector<std::string>& table, int digit) {
    // A digit the table lacks leaves the image unchanged and adds no width.
    if (digit < 0 || static_cast<std::size_t>(digit) >= table.size()) return 0;
    image.sprite = table[static_cast<std::size_t>(digit)];
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return 0;
    image.SetNativeSize(ui->Sprites());
    const engine::SpriteInfo* info = ui->Sprites().Find(image.sprite);
    return info ? info->pixelSize.x : 0;
}

}  // namespace

void NumImgTipCom::Show(int num) {
    num = std::max(num, 0);
    // The anchor is remembered before the first shift; Apply measures from it, so repeated changes
    // do not push the row further left.
    if (!started_) {
        started_ = true;
        rectTransform = engine::Handle<engine::UiRect>(GetNode().Find<engine::UiRect>());
        if (rectTransform) curAnchorP = {rectTransform->anchoredPosition, GetNode().LocalPosition().z};
    }
    if (num == curNum) return;
    wanted_ = num;
    StartRoutine(Change(num));
}

engine::Routine NumImgTipCom::Change(int num) {
    showDone = false;
    engine::CellGridLayout* grid = layoutReplaced_ ? nullptr : GetNode().FindInChildren<engine::CellGridLayout>(true);
    if (grid) {
        // Digits differ in width, so a grid of equal cells gives way to a row at native sizes.
        layoutReplaced_ = true;
        // The holder and the grid's settings are copied out first, because the grid is destroyed
        // before the row that inherits them is added.
        engine::Handle<engine::Node> holder = grid->NodeHandle();
        const engine::ChildAlignment alignment = grid->childAlignment;
        const engine::UiPadding padding = grid->padding;
        engine::DestroyNow(engine::Handle<engine::Object>(grid));
        co_await engine::EndOfFrame();
        if (holder && !holder->Find<engine::RowLayout>()) {
            auto& row = holder->Add<engine::RowLayout>();
            row.childAlignment = alignment;
            row.padding = padding;
        }
        // A newer number may have come in during the wait. If Show(12) is waiting and Show(15) has
        // been applied, resuming with 12 would bring the old number back.
        num = wanted_;
    }
    Apply(num);
    showDone = true;
}

void NumImgTipCom::Apply(int num) {
    widthAllWord = 0;
    curNum = num;
    const std::string digits = std::to_string(num);
    // Going from one image to "105" adds two clones. Without a template, digits beyond the
    // existing images are not shown.
    for (std::size_t i = numImgS.size(); i < digits.size() && numObjTemplate; ++i) {
        engine::Handle<engine::Node> clone = engine::Clone(*numObjTemplate, numObjTemplate->ParentHandle());
        clone->SetActive(true);
        numImgS.emplace_back(engine::Handle<engine::Image>(clone->Find<engine::Image>()),
                             engine::Handle<engine::UiRect>(clone->Find<engine::UiRect>()));
    }
    for (std::size_t i = 0; i < numImgS.size(); ++i) {
        engine::Image* image = numImgS[i].first.Get();
        if (!image) continue;
        // Surplus images are switched off and kept, ready for a longer number.
        image->GetNode().SetActive(i < digits.size());
        if (i < digits.size()) widthAllWord += ShowDigitSprite(*image, sprites0_9, digits[i] - '0');
    }
    if (needMoveLeft && rectTransform) {
        // An anchor at x = 100 and digits 60 wide in total put the row at 70.
        rectTransform->anchoredPosition = {curAnchorP.x - widthAllWord / 2, curAnchorP.y};
    }
}

void ComTimeHMS::Show(int hour, int min, int sec) {
    ShowPair(hour, hour10.Get(), hour01.Get());
    ShowPair(min, min10.Get(), min01.Get());
    ShowPair(sec, sec10.Get(), sec01.Get());
}

void ComTimeHMS::ShowPair(int value, engine::Image* tens, engine::Image* ones) {
    // A negative part shows zeros: the digits have no minus sign.
    value = std::max(value, 0);
    if (tens) {
        tens->GetNode().SetActive(true);
        // Values of 100 and up have their tens capped at 9, so 123 shows as 93.
        ShowDigitSprite(*tens, numTexS, std::min(value / 10, kLastDigit));
    }
    if (ones) {
        ones->GetNode().SetActive(true);
        ShowDigitSprite(*ones, numTexS, std::min(value % 10, kLastDigit));
    }
}

// One source shared by all instances, returned by reference so that other code can set it; until
// then it is empty and activation leaves the number alone.
std::function<int()>& NumImgTipCom1::currentLevel() {
    static std::function<int()> source;
    return source;
}

void NumImgTipCom1::OnEnable() {
    if (const std::function<int()>& level = currentLevel()) Show(level());
}
