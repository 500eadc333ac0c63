#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/Json.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene;
class SceneManager;

/// Scenes and templates written as JSON trees of nodes and components, whose fields are bound by name. A node can
/// include a template and override its fields:
///
///     {"name": "okBtn", "template": "kit/button_green", "position": [0, -120, 0],
///      "components": [{"type": "Button", "sound": "BTN"}], "override": {"label": {"active": false}}}
///
/// A handle field names its target by a path from the root of the file, such as "@panel/okBtn" ("@" is the root).
class TemplateLibrary {
public:
    /// Reads templates from `folder`/templates and scenes from `folder`/scenes.
    explicit TemplateLibrary(std::filesystem::path folder);

    /// The template with its inclusions expanded. Throws JsonError naming the file and the place.
    const Json& Expanded(const std::string& name);
    /// The sprites that the template's pictures draw as it is built, its inclusions' included and those of inactive
    /// nodes left out, each once, in the order they are met: what a screen built from it shows first. Throws as
    /// `Expanded` does.
    std::vector<std::string> SpriteNames(const std::string& name);
    /// A new tree from a template under `parent`, or at the root of the active scene. Its hooks run as it is placed.
    Handle<Node> Instantiate(const std::string& name, Handle<Node> parent = {});
    /// A loose tree from a template, which runs no hook until it is placed. Throws as `Expanded` does.
    std::unique_ptr<Node> BuildTemplate(const std::string& name);
    /// A loose tree from a node's JSON; `where` names it in errors.
    std::unique_ptr<Node> Build(const Json& tree, const std::string& where);

    /// Another folder of "NAME.json" scenes, searched after the content's own: for test fixtures.
    void AddSceneFolder(std::filesystem::path folder) { sceneFolders_.push_back(std::move(folder)); }
    bool HasScene(const std::string& name) const;
    /// Fills a dormant scene from "scenes/NAME.json", which holds {"roots": [...]}.
    void FillScene(const std::string& name, Scene& scene);
    /// Makes the scene manager load scenes from this library.
    void Install(SceneManager& scenes);

private:
    Json Expand(const Json& node, int depth, const std::string& where);
    std::filesystem::path SceneFile(const std::string& name) const;

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> sceneFolders_;
    std::map<std::string, Json> expanded_;
};

/// A deep copy of a live tree, named "NAME(Clone)", with handles that pointed inside the tree pointing inside the copy.
/// Every component type in it must be registered. Its hooks run as it is placed under `parent`, or at the root of
/// the active scene.
Handle<Node> Clone(const Node& source, Handle<Node> parent = {});

/// The number of a named layer; names are given numbers in the order they are first met, after the built-in ones.
int LayerNamed(std::string_view name);
std::string_view LayerName(int layer);

}  // namespace engine
