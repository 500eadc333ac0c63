#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "shell/modules/Subscriptions.h"
#include "ui/widgets/UIButton.h"

/// The top bar's power display: the count of power points with the time to the next regained one, a full look,
/// and the countdown of an unlimited-power buff.
class PowerBtn : public engine::Behaviour {
public:
    /// The three looks of `setPowerTypeShow`.
    enum Look { kUnlimited = 1, kRecovering = 2, kFull = 3 };

    engine::Handle<UIButton> PowerTimeBtn;
    engine::Handle<engine::Node> AddPower;
    engine::Handle<engine::Text> PowerTimeTmp;
    engine::Handle<engine::Text> PowerCountTmp;
    engine::Handle<engine::Node> PowerFullShow;
    engine::Handle<engine::Node> PowerFullTmp;
    engine::Handle<engine::Node> LimitPowerTimeShow;
    engine::Handle<engine::Text> LimitPowerTimeTmp;
    bool isInfinitePowerTime = false;
    bool isPowerTime = false;
    int maxPowerCount = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, PowerTimeBtn, AddPower, PowerTimeTmp, PowerCountTmp, PowerFullShow,
                          PowerFullTmp, LimitPowerTimeShow, LimitPowerTimeTmp)

    void Init();
    void CloseView();
    void refreshPower();
    void refreshLimitItem();
    void powerSecondTimeRefResh();
    void setPowerTypeShow(int type);

private:
    void OnTimeClick();

    Tandu::Game::Subscriptions subscriptions_;
};
