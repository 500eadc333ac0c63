#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

/// A whole number drawn as a row of digit pictures, one cloned image per digit, optionally centred on its anchor.
class NumImgTipCom : public engine::Behaviour {
public:
    /// Sprite names; entry d is the picture of digit d.
    std::vector<std::string> sprites0_9;
    /// One digit image; clones go under its parent. The template itself is never shown or hidden here.
    engine::Handle<engine::Node> numObjTemplate;
    bool needMoveLeft = false;
    int curNum = -1;
    std::vector<std::pair<engine::Handle<engine::Image>, engine::Handle<engine::UiRect>>> numImgS;
    engine::Handle<engine::UiRect> rectTransform;
    glm::vec3 curAnchorP{0};
    float widthAllWord = 0;
    bool showDone = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, sprites0_9, numObjTemplate, needMoveLeft)

    /// Shows `num`; a negative number shows 0, since the digits have no minus sign. Completes now, or at the end of
    /// the frame when a grid layout must be replaced first; poll `showDone`.
    void Show(int num);

private:
    engine::Routine Change(int num);
    void Apply(int num);
    void ShowDigit(std::size_t index, char digit);
    bool started_ = false;
    bool layoutReplaced_ = false;
    /// The value the latest call asked for: a change that waited for the layout applies it, not its own.
    int wanted_ = -1;
};

/// The digit row that shows the player's current main-line level by itself whenever it becomes active.
class NumImgTipCom1 : public NumImgTipCom {
public:
    /// The current main-line level, as the level module has it; the shell installs it, since the module lives above
    /// this layer. Unset, the row waits for a `Show`.
    static std::function<int()>& currentLevel();

    void OnEnable() override;
};

/// A clock of hours, minutes and seconds made of six digit images.
class ComTimeHMS : public engine::Component {
public:
    std::vector<std::string> numTexS;
    engine::Handle<engine::Image> hour10, hour01, min10, min01, sec10, sec01;

    ENGINE_DERIVED_FIELDS(engine::Component, numTexS, hour10, hour01, min10, min01, sec10, sec01)

    void Show(int hour, int min, int sec);

private:
    void ShowPair(int value, engine::Image* tens, engine::Image* ones);
};
