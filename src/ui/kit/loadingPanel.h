#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/kit/UIPanelViewBase.h"

/// The loading panel shown while a scene loads: one tool's tip, drawn at random, and a "Loading." text that cycles.
class loadingPanel : public UIPanelViewBase {
public:
    static constexpr float kTextStepSeconds = 0.2f;

    /// One picture and one title per tip, in the order of `keys`.
    std::vector<engine::Handle<engine::Node>> imgs;
    std::vector<engine::Handle<engine::Node>> Names;
    engine::Handle<engine::Text> descTmp;
    engine::Handle<engine::Text> loadingTmp;
    float time = 0;
    int loadingIndex = 0;
    std::array<std::string, 3> loadingTxt{"Loading.", "Loading..", "Loading..."};
    std::array<std::string, 4> keys{"rocketDesc", "springDesc", "fanDesc", "magicBarDesc"};
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, imgs, Names, descTmp, loadingTmp)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    engine::Routine ShowTip();
    engine::Routine CycleText();
};
