#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// What a confirm dialog asks: four texts (localisation keys or verbatim) and the two answers' actions. An absent
/// confirm text hides the confirm button; an absent cancel text hides the cancel and close buttons.
struct warningData {
    bool multiLuaguege = true;
    std::optional<std::string> TitleKey;
    std::optional<std::string> DescKey;
    std::optional<std::string> ConfirmKey;
    std::optional<std::string> CancelKey;
    std::function<void()> confirmAction;
    std::function<void()> cancelAction;

    warningData() = default;
    warningData(std::optional<std::string> TitleKey, std::optional<std::string> DescKey,
                std::optional<std::string> ConfirmKey, std::optional<std::string> CancelKey,
                std::function<void()> confirmAction, std::function<void()> cancelAction = {},
                bool multiLuaguege = true);
};

/// The confirm dialog. Its opener stores a `warningData` in the record "WarningData" of the window.
class WarningPanel : public UIPanelViewBase {
public:
    engine::Handle<engine::Text> titleTmp;
    engine::Handle<engine::Text> descTmp;
    engine::Handle<engine::Text> confirmTmp;
    engine::Handle<engine::Text> cancelTmp;
    engine::Handle<UIButton> confirmBtn;
    engine::Handle<UIButton> cancelBtn;
    engine::Handle<UIButton> closeBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, titleTmp, descTmp, confirmTmp, cancelTmp, confirmBtn, cancelBtn, closeBtn)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Answer(const std::function<void()>& action);
    void ShowConfirmSide(bool shown);
    void ShowCancelSide(bool shown);

    glm::vec2 oriPosConfirm{0};
    glm::vec2 oriPosCancel{0};
};
