#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "level/ui/MagicToolBtn.h"
#include "ui/widgets/TrellisGraphicPlay.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// What the older in-level tool buttons share: the tool view on their own object, the button that calls their click,
/// and the count refresh that the HUD's tool-count event can call.
class OlderToolBtn : public engine::Behaviour {
public:
    engine::Handle<MagicToolBtn> _MagicToolBtn;
    engine::Handle<UIButton> button;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _MagicToolBtn, button)

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    /// Count and icon from the view's count.
    virtual void FlashNum();
    virtual void OnClick() = 0;

protected:
    /// Follows the HUD's tool-count event from now on.
    void SubscribeRefresh();
    /// Starts the button; from a level on it shows its count and follows the tool-count event.
    void StartFromLevel(int firstLevel);

private:
    engine::ListenerId refreshListener_ = 0;
};

/// The older rocket button: fires the super rocket from a level-local stock, from level 3 on.
class RocketToolBtn : public OlderToolBtn {
public:
    std::int32_t itemID = 6;
    std::int32_t TempItemID = 14;
    /// The canvas point the rockets start above.
    engine::Handle<engine::Node> posTransf;
    ENGINE_DERIVED_FIELDS(OlderToolBtn, itemID, TempItemID, posTransf)

    static constexpr int kFirstLevel = 3;
    /// The guide state at which the rocket is taught.
    static constexpr int kGuideState = 7;

    void Start() override;
    void FlashNum() override;
    void OnClick() override;
};

/// The older spring button: only the guide's spring step acts on it.
class SpringToolBtn : public OlderToolBtn {
public:
    static constexpr int kGuideState = 9;
    void OnClick() override;
};

/// The older fan button: only the guide's fan step acts on it.
class TornadoToolBtn : public OlderToolBtn {
public:
    static constexpr int kGuideState = 11;
    void OnClick() override;
};

/// The older magic-bar button: shows its count from level 9 on and does nothing when tapped.
class MagicBarToolBtn : public OlderToolBtn {
public:
    static constexpr int kFirstLevel = 9;
    void Start() override;
    void OnClick() override {}
};

/// A button of the older in-level bar that offers a tool through the tip controller: the tool tip (kinds 1 to 4 for
/// rocket, spring, fan and magic bar) or the start-tool tip (1 extra time, -1 rockets at the start).
class BuyTipOpener : public engine::Behaviour {
public:
    static constexpr int kToolTip = 0, kStartToolTip = 1;
    engine::Handle<UIButton> button;
    int tip = kToolTip;
    int tp = 1;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, button, tip, tp)

    void Start() override;
    void Open();
};

/// A button of the older in-level bar that plays the rocket-shot animation object, whose end fires the super rocket.
class RocketShotOpener : public engine::Behaviour {
public:
    engine::Handle<UIButton> button;
    engine::Handle<TrellisGraphicPlay> shot;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, button, shot)

    void Start() override;
    void Open();
};

}  // namespace Tandu::Game
