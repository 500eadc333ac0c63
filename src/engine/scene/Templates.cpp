/*
 * Turns JSON files into trees of nodes and components, copies live trees, and hands out layer
 * numbers. A file is parsed, Expand replaces its inclusions with the templates' content, and
 * TreeBuilder makes a loose tree of the result, which is then placed under a parent or in a scene.
 * Templates asked for by name stay cached in expanded form, while scenes are read again each time
 * they are filled. Cloning needs no JSON: it copies fields between components and then redirects
 * the handles.
 */
#include "engine/scene/Templates.h"

#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Expand accepts depth 16 and throws at 17, which ends a template that includes itself before the
// recursion can exhaust the stack.
constexpr int kMaxInclusionDepth = 16;
constexpr int kLayerCount = 32;

/// Members of a node's JSON that are not fields of a component.
bool IsNodeMember(std::string_view key) {
    // MakeNodes rejects a key that is not listed here, so a new node member must be added to this
    // list as well as read there. "$root" is listed because Expand writes it into the JSON.
    static constexpr std::string_view kMembers[] = {"name",     "template", "active", "layer",
                                                    "position", "rotation", "scale",  "components",
                                                    "children", "override", "$root"};
    for (std::string_view member : kMembers) {
        if (key == member) return true;
    }
    return false;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw JsonError("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

Json ParseFile(const std::filesystem::path& path) {
    try {
        return Json::Parse(ReadText(path));
    } catch (const JsonError& error) {
        throw JsonError(path.string() + ": " + error.what());
    }
}

/// Writes `over`'s members onto `base`: node members replace, components merge by type in order, children append,
/// and overrides apply to descendants by path.
void Merge(Json& base, const Json& over, const std::string& where);

// "panel/okBtn" looks for "panel" among the node's children, then for "okBtn" among that child's.
// The first match wins, children without a text name are passed over, and an empty path gives the
// node itself.
Json* FindChildJson(Json& node, std::string_view path) {
    Json* current = &node;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Json* children = current->Find("children");
        Json* next = nullptr;
        if (children && children->IsList()) {
            for (Json& child : children->Items()) {
                if (child["name"].IsText() && child["name"].AsText() == name) {
                    next = &child;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

// A flag for each base component records that it has been matched, so two overrides of one type go
// to different components. With a base of [Image, Button, Image], an `over` of [Image, Image]
// changes index 0 and then index 2.
void MergeComponents(Json& base, const Json& over) {
    Json& components = base.Find("components") ? *base.Find("components") : base.Set("components", Json::List());
    std::vector<bool> merged(components.Items().size(), false);
    for (const Json& component : over.Items()) {
        const std::string& type = component["type"].AsText();
        bool done = false;
        for (std::size_t i = 0; i < components.Items().size() && !done; ++i) {
            Json& existing = components.Items()[i];
            if (merged[i] || existing["type"].AsText() != type) continue;
            for (const auto& [key, value] : component.Members()) existing.Set(key, value);
            merged[i] = true;
            done = true;
        }
        if (!done) components.Items().push_back(component);
    }
}

// A child in `over` is appended even when the base has one of the same name; changing an existing
// child takes "override". Paths in a nested override start at the node being overridden.
void Merge(Json& base, const Json& over, const std::string& where) {
    for (const auto& [key, value] : over.Members()) {
        if (key == "template") continue;
        if (key == "components") {
            MergeComponents(base, value);
        } else if (key == "children") {
            Json& children = base.Find("children") ? *base.Find("children") : base.Set("children", Json::List());
            for (const Json& child : value.Items()) children.Items().push_back(child);
        } else if (key == "override") {
            for (const auto& [path, partial] : value.Members()) {
                Json* target = FindChildJson(base, path);
                if (!target) throw JsonError(where + ": override names no child '" + path + "'");
                Merge(*target, partial, where + "/" + path);
            }
        } else {
            base.Set(key, value);
        }
    }
}

// A single number fills all three axes, so 2 gives (2, 2, 2). A short list keeps `fill` for the
// rest: [5] with a fill of 1 gives (5, 1, 1).
glm::vec3 ReadVector(const Json& json, float fill) {
    glm::vec3 vector(fill);
    if (json.IsNumber()) return glm::vec3(json.AsFloat());
    for (std::size_t i = 0; i < 3 && i < json.Items().size(); ++i)
        vector[static_cast<int>(i)] = json.Items()[i].AsFloat();
    return vector;
}

/// Builds a whole tree in three passes: nodes, then components, then fields, so that a handle may name any node or
/// component of the tree.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string where) : where_(std::move(where)) {}

    // The pending entries point into `tree`, so it must outlive this call. They are not cleared
    // afterwards, so a builder serves for one tree.
    std::unique_ptr<Node> Build(const Json& tree) {
        std::unique_ptr<Node> root = MakeNodes(tree, "", nullptr);
        for (const Pending& pending : components_) ReadComponent(pending);
        return root;
    }

private:
    /// A component to fill, with the root of the file that wrote it: its handles' paths start there.
    struct Pending {
        const Json* json;
        Component* component;
        Node* scope;
    };

    // Returns the node with its whole subtree and queues the components for the later pass. Handle
    // paths start at `scope`: the tree's root, until a node marked "$root" takes over for itself
    // and what lies below it.
    std::unique_ptr<Node> MakeNodes(const Json& json, const std::string& path, Node* scope) {
        const std::string place = where_ + (path.empty() ? "" : "/" + path);
        std::unique_ptr<Node> node = Node::MakeLoose(json["name"].IsText() ? json["name"].AsText() : "Node");
        if (!scope || json.Find("$root")) scope = node.get();
        // The children are built outside this try block, since each adds its own place to its
        // errors; inside it, every parent would add another prefix.
        try {
            for (const auto& [key, value] : json.Members()) {
                if (!IsNodeMember(key)) throw JsonError("unknown member '" + key + "'");
            }
            if (const Json* active = json.Find("active")) node->SetActive(active->AsBool());
            if (const Json* layer = json.Find("layer")) {
                node->SetLayer(layer->IsText() ? LayerNamed(layer->AsText()) : static_cast<int>(layer->AsInteger()));
            }
            if (const Json* position = json.Find("position")) node->SetLocalPosition(ReadVector(*position, 0));
            if (const Json* scale = json.Find("scale")) node->SetLocalScale(ReadVector(*scale, 1));
            if (const Json* rotation = json.Find("rotation")) {
                // Four numbers are a quaternion written x, y, z, w, while glm's constructor takes
                // w first: [0, 0, 0, 1] becomes quat(1, 0, 0, 0), which is no rotation.
                if (rotation->Items().size() == 4) {
                    const auto& q = rotation->Items();
                    node->SetLocalRotation(glm::quat(q[3].AsFloat(), q[0].AsFloat(), q[1].AsFloat(), q[2].AsFloat()));
                } else {
                    node->SetLocalEuler(ReadVector(*rotation, 0));
                }
            }
            if (const Json* components = json.Find("components")) {
                for (const Json& component : components->Items()) {
                    const std::string& type = component["type"].AsText();
                    std::unique_ptr<Component> made = ComponentTypes::Make(type);
                    if (!made) throw JsonError("unknown component type '" + type + "'");
                    Component& attached = node->Attach(std::move(made));
                    // The fields wait until all nodes exist, because a handle may name a node
                    // further down the file. The place kept for errors looks like
                    // "scenes/main.json/panel/okBtn.Button".
                    components_.push_back({&component, &attached, scope});
                    places_[&attached] = place + "." + type;
                }
            }
        } catch (const JsonError& error) {
            throw JsonError(place + ": " + error.what());
        }
        if (const Json* children = json.Find("children")) {
            for (const Json& child : children->Items()) {
                const std::string childPath =
                    (path.empty() ? "" : path + "/") + (child["name"].IsText() ? child["name"].AsText() : "Node");
                node->AddChild(MakeNodes(child, childPath, scope));
            }
        }
        return node;
    }

    void ReadComponent(const Pending& pending) {
        const Json& json = *pending.json;
        Component& component = *pending.component;
        Json fields = Json::Object();
        for (const auto& [key, value] : json.Members()) {
            if (key != "type") fields.Set(key, value);
        }
        ReadOptions options{.strict = true};
        options.readSpecial = [scope = pending.scope](const Json& value, ValueRef target) {
            if (target.type->kind != TypeInfo::Kind::Reference) return false;
            Resolve(value, target, *scope);
            return true;
        };
        try {
            ReadFields(fields, ComponentTypes::FieldsOf(component), options);
        } catch (const JsonError& error) {
            throw JsonError(places_[&component] + ": " + error.what());
        }
    }

    // "@" alone means the scope node. The node itself is tried first, then its components in
    // order, and the first that the field's type accepts is taken. A null leaves the field as it
    // was.
    static void Resolve(const Json& value, ValueRef target, Node& scope) {
        if (value.IsNull()) return;
        const std::string& text = value.AsText();
        if (text.empty() || text[0] != '@') throw JsonError("a reference is written \"@path\", not '" + text + "'");
        Node* node = text.size() == 1 ? &scope : scope.FindChild(std::string_view(text).substr(1));
        if (!node) throw JsonError("no node at '" + text + "'");
        if (target.type->accepts(static_cast<const Object*>(node))) {
            target.type->setReference(target.data, static_cast<const Object*>(node));
            return;
        }
        for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
            const Object* component = &node->ComponentAt(i);
            if (target.type->accepts(component)) {
                target.type->setReference(target.data, component);
                return;
            }
        }
        throw JsonError("'" + text + "' has no component of the wanted type");
    }

    std::string where_;
    std::vector<Pending> components_;
    std::unordered_map<const Component*, std::string> places_;
};

}  // namespace

TemplateLibrary::TemplateLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The reference stays valid while the library lives, as map entries do not move and nothing
// removes them. A failed expansion stores nothing, so the next call reads the file again.
const Json& TemplateLibrary::Expanded(const std::string& name) {
    if (const auto it = expanded_.find(name); it != expanded_.end()) return it->second;
    const std::filesystem::path path = folder_ / "templates" / (name + ".json");
    Json expanded = Expand(ParseFile(path), 0, "templates/" + name + ".json");
    return expanded_.insert_or_assign(name, std::move(expanded)).first->second;
}

std::vector<std::string> TemplateLibrary::SpriteNames(const std::string& name) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    // The lambda receives itself as `self` in order to recurse. It goes by the key "sprite" at any
    // depth, without looking at the type of the component that holds it.
    const auto walk = [&](const auto& self, const Json& value) -> void {
        if (value.IsList()) {
            for (const Json& item : value.Items()) self(self, item);
        } else if (value.IsObject()) {
            // A node built inactive draws nothing until it is shown, nor do the nodes below it.
            if (const Json* active = value.Find("active"); active && active->IsBool() && !active->AsBool()) return;
            for (const auto& [key, member] : value.Members()) {
                if (key == "sprite" && member.IsText()) {
                    if (!member.AsText().empty() && seen.insert(member.AsText()).second)
                        names.push_back(member.AsText());
                } else {
                    self(self, member);
                }
            }
        }
    };
    walk(walk, Expanded(name));
    return names;
}

// The template is expanded first and the node's own members are merged over it, so the including
// node wins: a template with scale 2, included with scale 1, ends at 1.
Json TemplateLibrary::Expand(const Json& node, int depth, const std::string& where) {
    if (depth > kMaxInclusionDepth) throw JsonError(where + ": templates include each other in a circle");
    Json result;
    if (const Json* include = node.Find("template")) {
        const std::string name = include->AsText();
        const std::filesystem::path path = folder_ / "templates" / (name + ".json");
        if (!std::filesystem::exists(path)) throw JsonError(where + ": no template '" + name + "'");
        result = Expand(ParseFile(path), depth + 1, "templates/" + name + ".json");
        // Without this mark the template's handles would be looked up from the including tree's
        // root.
        result.Set("$root", true);
        Json own = node;
        // The node's own children can include templates too. They are expanded before the merge
        // because the template's children, which share the list afterwards, already are.
        if (Json* children = own.Find("children")) {
            for (Json& child : children->Items()) child = Expand(child, depth + 1, where);
        }
        Merge(result, own, where);
        return result;
    }
    result = node;
    if (Json* children = result.Find("children")) {
        for (Json& child : children->Items()) child = Expand(child, depth + 1, where);
    }
    return result;
}

// The expanded JSON is a temporary that lasts to the end of this full expression, which covers the
// builder's use of its pointers into it.
std::unique_ptr<Node> TemplateLibrary::Build(const Json& tree, const std::string& where) {
    return TreeBuilder(where).Build(Expand(tree, 0, where));
}

std::unique_ptr<Node> TemplateLibrary::BuildTemplate(const std::string& name) {
    return TreeBuilder("templates/" + name + ".json").Build(Expanded(name));
}

Handle<Node> TemplateLibrary::Instantiate(const std::string& name, Handle<Node> parent) {
    std::unique_ptr<Node> tree = BuildTemplate(name);
    Node& built = *tree;
    if (parent) {
        parent->AddChild(std::move(tree));
    } else {
        World::Current().ActiveScene().AddRoot(std::move(tree));
    }
    return Handle<Node>(&built);
}

// The library's own folder wins over the added ones, which are tried in order. When no file exists
// the own path is returned, so the read error names it.
std::filesystem::path TemplateLibrary::SceneFile(const std::string& name) const {
    const std::filesystem::path own = folder_ / "scenes" / (name + ".json");
    if (std::filesystem::exists(own)) return own;
    for (const auto& folder : sceneFolders_) {
        if (std::filesystem::exists(folder / (name + ".json"))) return folder / (name + ".json");
    }
    return own;
}

bool TemplateLibrary::HasScene(const std::string& name) const {
    // A scene name is a file name, never a path.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with('.')) return false;
    return std::filesystem::exists(SceneFile(name));
}

// Each root is a tree of its own, with its own "@". Roots are added as they are built, so an error
// in the third leaves the first two in `scene`.
void TemplateLibrary::FillScene(const std::string& name, Scene& scene) {
    const std::string where = "scenes/" + name + ".json";
    const Json file = ParseFile(SceneFile(name));
    const Json* roots = file.Find("roots");
    if (!roots || !roots->IsList()) throw JsonError(where + ": a scene holds a list \"roots\"");
    for (const Json& root : roots->Items()) scene.AddRoot(Build(root, where));
}

// Both functions hold a plain `this`, so the library must stay alive and in place for as long as
// the manager may call them.
void TemplateLibrary::Install(SceneManager& scenes) {
    scenes.SetSource([this](const std::string& name, Scene& scene) { FillScene(name, scene); },
                     [this](const std::string& name) { return HasScene(name); });
}

namespace {

// Records in `copies` which new object stands for which old one, nodes and components alike.
// Copied handles may still point into the source tree until Clone redirects them.
void CopyTree(const Node& from, Node& to, std::unordered_map<const Object*, const Object*>& copies,
              std::vector<Component*>& made) {
    copies[&from] = &to;
    to.SetActive(from.ActiveSelf());
    to.SetLayer(from.Layer());
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    for (std::size_t i = 0; i < from.ComponentCount(); ++i) {
        Component& source = from.ComponentAt(i);
        // Objects already destroyed but not yet freed are left out, here and among the children.
        if (!source.IsAlive()) continue;
        std::unique_ptr<Component> copy = ComponentTypes::MakeLike(source);
        if (!copy)
            throw std::logic_error("a component of " + from.Name() + " cannot be cloned: its type is not registered");
        Component& attached = to.Attach(std::move(copy));
        attached.SetEnabled(source.Enabled());
        const FieldList sourceFields = ComponentTypes::FieldsOf(source);
        const FieldList copyFields = ComponentTypes::FieldsOf(attached);
        // Both lists describe the same component type, so index `f` means the same field in each.
        // Types without a copy function are skipped.
        for (std::size_t f = 0; f < sourceFields.size(); ++f) {
            const TypeInfo& type = *sourceFields[f].value.type;
            if (type.copy) type.copy(copyFields[f].value.data, sourceFields[f].value.data);
        }
        copies[&source] = &attached;
        made.push_back(&attached);
    }
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        const Node& child = from.Child(i);
        if (!child.IsAlive()) continue;
        std::unique_ptr<Node> copy = Node::MakeLoose(child.Name());
        Node& placed = *copy;
        to.AddChild(std::move(copy));
        CopyTree(child, placed, copies, made);
    }
}

}  // namespace

// Handles are redirected in a second pass because one may point at a node that is copied later. A
// target outside the tree is not in `copies`, so that handle keeps it. The copy is placed only
// once complete, so a parent inside the source does not make it copy itself.
Handle<Node> Clone(const Node& source, Handle<Node> parent) {
    std::unique_ptr<Node> root = Node::MakeLoose(source.Name() + "(Clone)");
    std::unordered_map<const Object*, const Object*> copies;
    std::vector<Component*> made;
    CopyTree(source, *root, copies, made);
    for (Component* component : made) {
        for (const auto& field : ComponentTypes::FieldsOf(*component)) {
            ForEachReference(field.value, [&copies](ValueRef handle) {
                const auto it = copies.find(static_cast<const Object*>(handle.type->getReference(handle.data)));
                if (it != copies.end()) handle.type->setReference(handle.data, it->second);
            });
        }
    }
    Node& built = *root;
    if (parent) {
        parent->AddChild(std::move(root));
    } else {
        World::Current().ActiveScene().AddRoot(std::move(root));
    }
    return Handle<Node>(&built);
}

namespace {

struct Layers {
    std::vector<std::string> names = std::vector<std::string>(kLayerCount);
    Layers() {
        names[0] = "Default";
        names[5] = "UI";
    }
};

// One table serves the whole process, so layer numbers carry over from one world to the next.
Layers& TheLayers() {
    static Layers layers;
    return layers;
}

}  // namespace

// The whole table is searched first, so "UI" gives 5; the first new name gets 8. A misspelt name
// is not an error but takes a number of its own. Numbers 8 to 31 hold 24 names, and a 25th throws.
int LayerNamed(std::string_view name) {
    auto& names = TheLayers().names;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    // New names take the free numbers from 8 up, leaving the low ones for the engine.
    constexpr int kFirstFree = 8;
    for (int i = kFirstFree; i < kLayerCount; ++i) {
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    }
    throw std::length_error("more than 32 layers");
}

std::string_view LayerName(int layer) {
    return layer >= 0 && layer < kLayerCount ? std::string_view(TheLayers().names[layer]) : std::string_view();
}

}  // namespace engine
