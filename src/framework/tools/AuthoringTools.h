#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {
class Puppet;
}

namespace Qv::RDCenter {

/// Prepares toy templates while content is authored: links colliders to their toy, names types after their
/// objects, scales a toy to a size and measures the mesh boxes. The switches are for the content author; the game
/// reads none of them.
class createPuppetPrefab : public engine::Behaviour {
public:
    bool addMeshCol = false, convex = true, InitBounds = false, logBounds = false, initPuppetInfo = false,
         initPuppetType = false, scale2Size = false, clearMeshCol = false, clearBoxCol = false, setMaterialInfo = false,
         scale2Ratio = false, clearPuppetInfo = false, animSet = false, addParent = false, clearAll = false;
    float scaleTMin = 0.04f, scaleTMax = 0.04f, scaleRatio = 1;
    std::string physicMaterial, material;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, addMeshCol, convex, InitBounds, logBounds, initPuppetInfo, initPuppetType,
                          scale2Size, clearMeshCol, clearBoxCol, setMaterialInfo, scale2Ratio, clearPuppetInfo, animSet,
                          addParent, clearAll, scaleTMin, scaleTMax, scaleRatio, physicMaterial, material)

    /// Every collider under each toy gets one fresh link back to that toy.
    void LinkColliders();
    /// Each toy's type becomes its object's name.
    void NameTypes();
    /// Scales the toy on this object so that its stored box fits a cube of `size`.
    void ScaleToSize(float size);
    /// Moves each toy to the origin, waits a tenth of a second, and stores the box around its meshes.
    engine::Routine MeasureBounds();
    /// Logs each toy's stored box, one a frame.
    engine::Routine LogBounds();

private:
    std::vector<Tandu::Game::Puppet*> Puppets() const;
};

/// Strips the localisation from the texts below it: each keeps what it shows now, in the current language, and no
/// longer follows a change of language.
class clearAllFontAndobjLocalizer : public engine::Behaviour {
public:
    ENGINE_FIELDS()
    void clear();
};

/// Fills other components' lists from the content folders, each once when its switch is set: the level's goal
/// icons from the toy icons, the memory trial's toys from the baked models, and the theme textures' lists from
/// every loaded level theme. Freeing and collecting have nothing to do here: what nothing holds is already gone.
class LoadIntoScriptArr : public engine::Behaviour {
public:
    bool loadPuppetS = false, loadPuppetIcons = false, loadAudio = false, loadPuppetTest = false, loadBgTex = false;
    /// The node of the level's model manager.
    engine::Handle<engine::Node> pupeManager;
    /// The localised pictures; nothing reads it.
    engine::Handle<engine::Node> mutiLanguage;
    /// The node of the memory trial.
    engine::Handle<engine::Node> _DragRelMemoryTest;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, loadPuppetS, loadPuppetIcons, loadAudio, loadPuppetTest, loadBgTex,
                          pupeManager, mutiLanguage, _DragRelMemoryTest)

    void OnUpdate() override;

    /// The names of the files with `extension` in a content folder, without it, in name order.
    static std::vector<std::string> NamesIn(const std::string& folder, const std::string& extension);
};

/// Tries out a skeleton's clips: scales the skeleton and queues the clips "1_1_<i>A" and "1_1_<i>B" for i from 1 to
/// `actNS` - 1 at its first frame.
class TrellisActionTest : public engine::Behaviour {
public:
    int actNS = 8;
    float scaleX = 1, scaleY = 1;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, actNS, scaleX, scaleY)

    void Start() override;
    /// The clip names it queues, in order.
    static std::vector<std::string> ClipNames(int actNS);

private:
    engine::Routine Run();
};

}  // namespace Qv::RDCenter
