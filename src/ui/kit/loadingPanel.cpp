/*
 * Shows one random tip and animates a loading text for as long as the panel is open. OnViewOpen
 * starts one routine for each, and OnViewClose stops both.
 */
#include "ui/kit/loadingPanel.h"

#include "content/strings/LocalizationStringManager.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

ENGINE_COMPONENT(loadingPanel)

void loadingPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    loadingIndex = 0;
    StartRoutine(ShowTip());
    StartRoutine(CycleText());
}

void loadingPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // CycleText loops without end, so it has to be stopped from here.
    StopAllRoutines();
}

engine::Routine loadingPanel::ShowTip() {
    // The result indexes keys directly, so it must stay within 0 to 3 for the four keys.
    const int tip = engine::World::Current().GetRandom().Range(0, static_cast<int>(keys.size()));
    if (descTmp) {
        descTmp->key.clear();
        descTmp->text = LocalizationStringManager::Instance().GetLanguageByKey(keys[static_cast<std::size_t>(tip)]);
    }
    // The tip number ties the lists together: tip 2 takes "fanDesc", imgs[2] and Names[2].
    // Everything is hidden first, which clears the previous opening's choice; a list too short for
    // the tip shows nothing.
    for (auto* list : {&imgs, &Names}) {
        for (engine::Handle<engine::Node>& node : *list)
            if (node) node->SetActive(false);
        if (static_cast<std::size_t>(tip) < list->size() && (*list)[static_cast<std::size_t>(tip)])
            (*list)[static_cast<std::size_t>(tip)]->SetActive(true);
    }
    co_await engine::EndOfFrame();
}

engine::Routine loadingPanel::CycleText() {
    while (true) {
        if (loadingTmp) {
            loadingTmp->key.clear();
            loadingTmp->text = loadingTxt[static_cast<std::size_t>(loadingIndex)];
        }
        co_await engine::Seconds(kTextStepSeconds);
        // The index runs 0, 1, 2, 0, so the three texts repeat every 0.6 seconds.
        loadingIndex = (loadingIndex + 1) % static_cast<int>(loadingTxt.size());
    }
}
