#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "ui/widgets/TrellisGraphicPlay.h"

class CastleViewMenuControl;

/// A castle scene as the view page lists it: its picture and how many building views it has.
struct CaslteSceneInfoUI {
    std::string iconSprite;
    int caslteCount = 0;
    ENGINE_FIELDS(iconSprite, caslteCount)
};

/// A page of the castle scenes list: a finished scene with its view button, or the current one with a bar of the
/// building views done. The first page and later pages are twins.
class CastleViewPageStart : public engine::Behaviour {
public:
    engine::Handle<engine::Text> textProcessCur, textProcessAll;
    /// Kept only for the unfinished page, whose progress refreshes each time it shows.
    CaslteSceneInfoUI caslteSceneInfoUI;
    engine::Handle<engine::UiRect> rectImgProcess;
    engine::Handle<engine::Image> viewImg;
    engine::Handle<engine::Node> processRoot, btnView;
    /// On the unfinished page: plays on, through the castle view's manager.
    engine::Handle<engine::Node> btnPlay;
    bool isDone = false;
    engine::Handle<CastleViewMenuControl> owner;
    float initImgProcessWidth = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, textProcessCur, textProcessAll, rectImgProcess, viewImg, processRoot,
                          btnView, btnPlay)

    void Start() override;
    void OnEnable() override;
    void Init(bool done, const CaslteSceneInfoUI& info, engine::Handle<CastleViewMenuControl> control);
    void ViewClick();
    /// The share of the bar that `done` of `count` building views fill; a scene of none is full.
    static float Share(int done, int count);

private:
    void ShowProgress();
    bool hasRecord_ = false;
};

/// A later page of the list: the same as the first, on its own template.
class CastleViewPageMid : public CastleViewPageStart {};

/// The locked page of the next castle scene.
class CastleViewPageLock : public engine::Behaviour {
public:
    engine::Handle<engine::Image> viewImg;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, viewImg)
    void Start() override;
    void Init(const std::string& sprite);
    /// Tells what opens the next castle.
    void UnlockClick();
};

/// What the build view knows of each building view: where to scroll, how far to zoom, and its reveal.
class InfoCastleBuildView : public engine::Behaviour {
public:
    std::vector<glm::vec2> viewPosS;
    std::vector<float> scaleStateS;
    float defaultScale = 1;
    std::vector<engine::Handle<TrellisGraphicPlay>> trellisGraphicPlays;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, viewPosS, scaleStateS, defaultScale, trellisGraphicPlays)
};

/// Scrolls its scroll view to a normalised position by a fixed share a frame; a scroll asked for while another
/// runs is dropped, and its caller waits for the running one.
class ActionScrollView : public engine::Behaviour {
public:
    engine::Handle<engine::ScrollView> scrollView;
    bool lockTween = false;
    float time = 0.4f;
    bool done = false;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, scrollView, time)

    engine::Routine TweenToPosCor(glm::vec2 pos);
    void TweenToPos(glm::vec2 pos);
};

/// The build view: zooms and scrolls the castle to a building view and plays its reveal.
class CastleBuildViewControlor : public engine::Behaviour {
public:
    engine::Handle<ActionScrollView> _ActionScrollView;
    engine::Handle<InfoCastleBuildView> _InfoCastleBuildView;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _ActionScrollView, _InfoCastleBuildView)

    /// Shows the last building view done, without its reveal.
    void LocatToCurCastleView();
    /// Reveals the next building view; false when every configured one is built.
    bool BuildAView();
    void OnCastleBuildTrellisDone();

private:
    bool Fetch();
    void Zoom(std::size_t index);
    engine::Routine ShowBuiltCor(std::size_t index);
    engine::Routine RevealAfterScrollCor(std::size_t index);
};

/// Plays the building views one after another, from a given one to the last, until its close button.
class CastleBuildViewBack : public engine::Behaviour {
public:
    engine::Handle<ActionScrollView> _ActionScrollView;
    engine::Handle<InfoCastleBuildView> _InfoCastleBuildView;
    engine::Handle<engine::Node> closeBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _ActionScrollView, _InfoCastleBuildView, closeBtn)

    void Start() override;
    void PlayViewLoop(int index);
    void OnCloseClick();

private:
    bool Fetch();
    engine::Routine PlayViewCor(int index);
};
