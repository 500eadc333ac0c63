#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Text.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenPos.h"
#include "ui/widgets/TweenScale.h"

namespace Tandu::Game {

struct GoalDisplayInfo;
class CastleGoalPuppetIcon;
class GoalPpIconBoomEffector;

/// The panel of goal icons at the top of a main-line or boss level: one icon per goal type with the count still to
/// seat, dealt in at the start, pulsing on each change, and gone with a done animation when its count reaches zero.
class CastleGoalDisplayer : public UIPanelViewBase {
public:
    using GoalDisplayInfo = Tandu::Game::GoalDisplayInfo;

    /// One goal icon (carries `CastleGoalPuppetIcon`, a position tween and a scale tween).
    engine::Handle<engine::Node> iconPrefab;
    /// Grid of the deal-in: cell size, spacing and, as its left padding, the left margin. It places nothing itself:
    /// it is switched off, and the icons are placed by hand.
    engine::Handle<engine::CellGridLayout> _GridLayoutGroup;
    glm::vec3 row1OriginPos{-45.2f, -30.5f, 0};
    int maxCountInRow = 3;
    /// The backing behind the icons, sized for one full row; it grows by whole cells with the rows and columns.
    engine::Handle<engine::UiRect> plate;
    int virusBoomCombineGroupCount = 0;
    bool displayDone = false;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, iconPrefab, _GridLayoutGroup, row1OriginPos, maxCountInRow, plate)

    engine::Signal<const std::string&, int> onPuppetDieFlashAct;
    engine::Signal<const std::string&, int, bool, CastleGoalDisplayer&> onPuppetDieDieFlashAct;
    std::vector<GoalDisplayInfo> prepareToShowList;

    void FlashDisplayNum(const std::string& puppetTp, int num);
    void FlashDisplayNumVirusEgg(const std::string& puppetTp, int num, bool lastOne);
    std::vector<engine::Handle<engine::Node>> getAllChidren();
    engine::Handle<CastleGoalPuppetIcon> GetCastleGoalPuppetIcon(int index);
    void OnIconHide(CastleGoalPuppetIcon& castleGoalPuppetIcon);
    glm::vec3 GetInexPos(int index, int colIndex) const;
    glm::vec2 CellSize() const;
    glm::vec2 Spacing() const;
    float LeftMargin() const;
    /// Icons still on the panel; the win waits for none.
    int IconCount() const;
    bool IsIcon(const engine::Node& node) const;

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Show(const std::vector<GoalDisplayInfo>* list);
    engine::Routine DealIn(std::vector<GoalDisplayInfo> list);
    engine::Routine Resort(engine::Handle<engine::Node> hidden);

    /// The plate's size and place for icons in `columns` columns and `rows` rows; its left edge and top stay.
    std::pair<glm::vec2, glm::vec2> PlateFor(int columns, int rows);

    engine::RoutineId resortCoring;
    bool plateTaken_ = false;
    glm::vec2 plateSize_{0}, platePosition_{0};
    engine::ListenerId hudListener = 0;
};

/// One goal icon: the goal sprite and its count.
class CastleGoalPuppetIcon : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> _NumImgTipCom;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Image> image;
    std::string showType;
    engine::Handle<engine::Node> doneObj;
    engine::Handle<CastleGoalDisplayer> controlor;
    bool needShowDone = true;
    bool showDoneEnd = false;
    engine::Signal<bool> onFlashNum;
    engine::ListenerId flashListener = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, _NumImgTipCom, text, image, doneObj, needShowDone)

    void Show(const GoalDisplayInfo& info, CastleGoalDisplayer& panel);
    void FlashNum(const std::string& tp, int num);

private:
    engine::Routine ShowDoneCor();
};

/// The burst of a completed goal icon from level 999 on: it spins and throws three groups out of the pile.
class GoalPpIconBoomEffector : public engine::Behaviour {
public:
    engine::Handle<CastleGoalPuppetIcon> thisCastleGoalPuppetIcon;
    engine::Handle<engine::Node> doneObj, doneObjOnLastOne;
    glm::vec3 eularCache{0};
    bool rotateBoomDone = false;
    bool rotateBoomMusicDone = false;
    engine::Handle<CastleGoalDisplayer> castleGoalDisplayer;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, doneObj, doneObjOnLastOne)

    void OnFlash0Num(const std::string& tp, int num, bool lastOne, CastleGoalDisplayer& panel);
    void Listen(CastleGoalDisplayer& panel);

    void OnCreate() override;

    /// The share of goal models in the burst's triples: many goals early, fewer later.
    static float GoalRatio(int level);
    static constexpr int kFewGoalsUpTo = 20, kSomeGoalsUpTo = 40;
    static constexpr float kFewGoalsRatio = 2, kSomeGoalsRatio = 0.2f, kManyGoalsRatio = 0.1f;
    /// The burst has begun; the icon's done animation then leaves the icon to it.
    bool started = false;

private:
    engine::Routine Burst(bool lastOne);
    engine::Routine Spin(bool lastOne);
    engine::ListenerId listener_ = 0;
};

/// The small effect that flies off a goal count as it changes, and the count's pulse.
class GoalPpIconNumCutEffector : public engine::Behaviour {
public:
    engine::Handle<CastleGoalPuppetIcon> thisCastleGoalPuppetIcon;
    engine::Handle<TweenScale> tweenScale;
    engine::Handle<engine::Node> anchorPosTransf;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, anchorPosTransf)

    void OnCreate() override;

private:
    void OnFlash(bool changeScale);
};

}  // namespace Tandu::Game
