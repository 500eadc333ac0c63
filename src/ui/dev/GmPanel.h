#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/TextEntry.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The developer panel: forces the main-line level and the goose level, and scales the goose shake. Level code
/// reads its values through `Inst` while that panel lives.
class GmPanel : public UIPanelViewBase {
public:
    /// The first panel that opened; set again only once that one is gone.
    static inline engine::Handle<GmPanel> Inst;
    /// The live panel, or null: the level code's one way in.
    static GmPanel* Present() { return Inst.Get(); }

    engine::Handle<UIButton> btn_close;
    engine::Handle<UIButton> btn_level;
    engine::Handle<UIButton> btn_leveldae;
    engine::Handle<UIButton> btn_daeShake;
    engine::Handle<engine::TextEntry> input_level;
    engine::Handle<engine::TextEntry> input_leveldae;
    engine::Handle<engine::TextEntry> input_leveldae_shake;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, btn_close, btn_level, btn_leveldae, btn_daeShake, input_level,
                          input_leveldae, input_leveldae_shake)

    /// -1: not forced.
    int levelIndex = -1;
    int DaeLevelIndex = -1;
    float daeShakeProb = 1;
    bool isGm = false;

    /// Opens the panel; only a program started for developers has it.
    static bool Open();

    void OnViewOpen() override;
    void OnViewClose() override;
    bool ifGm() const { return isGm; }

    /// The goose level every goose start uses while the panel lives.
    int ForcedGooseLevel() const { return isGm && DaeLevelIndex != -1 ? DaeLevelIndex : 1; }

private:
    void OnLevel();
    void OnGooseLevel();
    void OnShake();
};

/// Opens the developer panel when its scene starts: the developer scene that reaches the panel without a menu.
class GmPanelOpener : public engine::Behaviour {
public:
    void Start() override { GmPanel::Open(); }
};
