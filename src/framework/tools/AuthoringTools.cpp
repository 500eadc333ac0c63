/*
 * Offers authoring helpers that edit the scene in place: toys below a node are linked, named and
 * measured, localised texts are frozen, lists are filled from content folders or loaded themes,
 * and a skeleton's clips are queued for trial. Measuring, logging and clip queuing are routines
 * that wait between steps, so the scene can change while they run. List filling is driven by
 * switches that the update clears as it takes them.
 */
#include "framework/tools/AuthoringTools.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include <glm/glm.hpp>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/physics/SceneBodies.h"
#include "engine/render/ModelBounds.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "framework/debug/ADebug.h"
#include "framework/tools/SceneProbes.h"
// The template tools work on the level's toys and the shell's theme textures, floors up; only this file knows them.
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "shell/modules/BgTexManagerCastleIn.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(createPuppetPrefab)
ENGINE_COMPONENT(clearAllFontAndobjLocalizer)
ENGINE_COMPONENT(LoadIntoScriptArr)
ENGINE_COMPONENT(TrellisActionTest)

std::vector<Tandu::Game::Puppet*> createPuppetPrefab::Puppets() const {
    return GetNode().FindAllInChildren<Tandu::Game::Puppet>(true);
}

void createPuppetPrefab::LinkColliders() {
    for (Tandu::Game::Puppet* puppet : Puppets()) {
        for (engine::Collider* collider : puppet->GetNode().FindAllInChildren<engine::Collider>(true)) {
            engine::Node& holder = collider->GetNode();
            // Removing the old links before adding one keeps a single link per node however often
            // this runs. A node with two colliders is simply linked again, and where toys are
            // nested the toy visited last owns the link.
            for (Tandu::Game::PuppetInfo* old : holder.FindAll<Tandu::Game::PuppetInfo>())
                engine::DestroyNow(engine::Handle<engine::Object>(old));
            holder.Add<Tandu::Game::PuppetInfo>().owner = engine::Handle<Tandu::Game::Puppet>(puppet);
        }
    }
}

void createPuppetPrefab::NameTypes() {
    for (Tandu::Game::Puppet* puppet : Puppets()) puppet->typeP = puppet->GetNode().Name();
}

void createPuppetPrefab::ScaleToSize(float size) {
    Tandu::Game::Puppet* puppet = GetNode().Find<Tandu::Game::Puppet>();
    if (!puppet) return;
    const glm::vec3 e = puppet->bounds.extents;
    // A flat side would divide by zero; such a box is left at its scale.
    if (e.x <= 0 || e.y <= 0 || e.z <= 0) return;
    // Extents are half sizes, so 2 * e is a full side, and the smallest ratio makes the longest
    // side fit: size 1 with extents x 0.5, y 1 and z 0.25 gives min(1, 2, 0.5) = 0.5.
    const float f = std::min({size / (2 * e.x), size / (2 * e.z), size / (2 * e.y)});
    puppet->GetNode().SetLocalScale(puppet->GetNode().LossyScale() * f);
}

engine::Routine createPuppetPrefab::MeasureBounds() {
    for (Tandu::Game::Puppet* puppet : Puppets()) {
        // The toy may be destroyed during the wait below; a handle can be tested afterwards, which
        // a raw pointer cannot.
        engine::Handle<Tandu::Game::Puppet> held(puppet);
        // The toy stays at the origin, unrotated, after measuring; its earlier placement is not
        // restored.
        puppet->GetNode().SetPosition(glm::vec3(0));
        puppet->GetNode().SetRotation(glm::quat(1, 0, 0, 0));
        co_await engine::Seconds(0.1f);
        if (!held) continue;
        // The working box starts as a point at the origin and grows around every mesh of the toy.
        glm::vec3 lo(0), hi(0);
        for (engine::ModelRenderer* renderer : held->GetNode().FindAllInChildren<engine::ModelRenderer>(true))
            engine::GrowByModelBounds(*renderer, lo, hi);
        // Corners (-1, 0, 0) and (3, 2, 0) give centre (1, 1, 0) and extents (2, 1, 0). A toy
        // without meshes gets zero extents, which ScaleToSize then refuses.
        held->bounds.center = (lo + hi) * 0.5f;
        held->bounds.extents = (hi - lo) * 0.5f;
    }
    CustDebug::Log("all end");
}

engine::Routine createPuppetPrefab::LogBounds() {
    for (Tandu::Game::Puppet* puppet : Puppets()) {
        const Tandu::Game::PuppetBounds& b = puppet->bounds;
        CustDebug::Log("Center:", b.center.x, b.center.y, b.center.z, "Extents:", b.extents.x, b.extents.y,
                       b.extents.z);
        co_await engine::EndOfFrame();
    }
    CustDebug::Log("all end");
}

std::vector<std::string> TrellisActionTest::ClipNames(int actNS) {
    std::vector<std::string> names;
    // The upper limit is exclusive: 3 gives 1_1_1A, 1_1_1B, 1_1_2A and 1_1_2B, while 1 or less
    // gives no names.
    for (int i = 1; i < actNS; ++i) {
        names.push_back("1_1_" + std::to_string(i) + "A");
        names.push_back("1_1_" + std::to_string(i) + "B");
    }
    return names;
}

void TrellisActionTest::Start() {
    StartRoutine(Run());
}

engine::Routine TrellisActionTest::Run() {
    CustDebug::Log("f " + std::to_string(engine::World::Current().GetClock().Time()));
    co_await engine::EndOfFrame();
    CustDebug::Log("S " + std::to_string(engine::World::Current().GetClock().Time()));
    engine::ClipPlayer* player = GetNode().Find<engine::ClipPlayer>();
    if (!player) co_return;
    // The skeleton is the node tree under the player; its scale is the node's.
    const glm::vec3 scale = GetNode().LocalScale();
    // Only x and y come from the fields; z keeps its present scale. Without a player the routine
    // has already ended and the node is left unscaled.
    GetNode().SetLocalScale({scaleX, scaleY, scale.z});
    for (const std::string& name : ClipNames(actNS)) {
        // A skeleton without one of the clips still plays the others.
        try {
            player->Queue(name);
        } catch (const std::exception& error) {
            engine::LogError("{}", error.what());
        }
    }
}

void clearAllFontAndobjLocalizer::clear() {
    for (engine::Text* text : GetNode().FindAllInChildren<engine::Text>(true)) {
        if (text->key.empty()) continue;
        // The shown wording is stored before the key goes, because the key is what ties the text
        // to its localisation.
        text->text = text->Shown();
        text->key.clear();
    }
}

std::vector<std::string> LoadIntoScriptArr::NamesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(engine::ContentPath(folder), error)) {
        // The extension is compared with its dot and in exact case: for ".png", cat.png gives cat
        // and cat.PNG is skipped.
        if (entry.is_regular_file() && entry.path().extension() == extension) names.push_back(entry.path().stem());
    }
    // Directory iteration has no specified order, so sorting keeps the filled lists repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void LoadIntoScriptArr::OnUpdate() {
    // Freeing unused assets and collecting garbage: what nothing holds is gone already, so the switches only clear.
    loadPuppetS = false;
    loadAudio = false;
    if (loadPuppetIcons) {
        // Cleared before the lookup, so a missing manager uses up the switch instead of being
        // looked for again every frame.
        loadPuppetIcons = false;
        if (auto* models = pupeManager ? pupeManager->Find<Tandu::Game::PupeManager>() : nullptr)
            models->puppetIconS = NamesIn("icons", ".png");
    }
    if (loadPuppetTest) {
        loadPuppetTest = false;
        if (auto* trial = _DragRelMemoryTest ? _DragRelMemoryTest->Find<DragRelMemoryTest>() : nullptr)
            trial->objs = NamesIn("models", ".mesh");
    }
    if (loadBgTex) {
        loadBgTex = false;
        auto& themes = Tandu::Game::BgTexManagerCastleIn::Inst();
        themes.gBottomTexS.clear();
        themes.zCLTexS.clear();
        // The order follows the name list, not the map. Themes that are absent or empty are
        // skipped, so an index in the filled lists need not match an index in the names.
        for (const std::string& name : Tandu::Game::ThemeAssetData::LstAllThemeName) {
            const auto found = themes.dicThemeAsset.find(name);
            if (found == themes.dicThemeAsset.end() || !found->second) continue;
            if (found->second->bgBottomTex) themes.gBottomTexS.push_back(found->second->bgBottomTex);
            for (const auto& texture : found->second->lstZanCunLan) themes.zCLTexS.push_back(texture);
        }
    }
}

}  // namespace Qv::RDCenter
