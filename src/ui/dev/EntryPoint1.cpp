#include "ui/dev/EntryPoint1.h"

#include "content/assets/AAS.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"

ENGINE_COMPONENT(EntryPoint1)

void EntryPoint1::Start() {
    StartRoutine(StartRoutineImpl());
}

engine::Routine EntryPoint1::StartRoutineImpl() {
    co_await InitImpl();
    engine::LogInfo("初始化完成");
}

engine::Routine EntryPoint1::InitImpl() {
    engine::LogInfo("开始初始化");
    // The program starts the asset system and installs its agent on the window root before the first scene; the
    // scene waits until both are there.
    const auto ready = [] {
        return Qv::RDCenter::AASystem::AASManager::Instance() && Qv::RDCenter::Vista::UIRoot::Instance();
    };
    while (!ready()) {
        engine::LogInfo("0");
        co_await engine::NextFrame();
    }
    engine::LogInfo("1");
    Qv::RDCenter::Vista::QvVista::GetOrOpenPanelUIWindow(kTestPanel);
}
