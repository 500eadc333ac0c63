#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "support/TempFolder.h"

namespace engine::testing {

/// Nodes built from trees written as a template's JSON, their components' fields bound by name as scenes bind them,
/// and destroyed together at the end of a test.
class JsonStage {
public:
    Handle<Node> Place(const std::string& json) {
        const std::string name = "t" + std::to_string(count_++);
        std::filesystem::create_directories(folder_.Path() / "templates");
        std::ofstream(folder_.Path() / "templates" / (name + ".json")) << json;
        TemplateLibrary library(folder_.Path());
        Handle<Node> node = library.Instantiate(name);
        nodes_.push_back(node);
        return node;
    }
    void Clear() {
        for (Handle<Node>& node : nodes_) Destroy(node);
        nodes_.clear();
    }

private:
    TempFolder folder_;
    std::vector<Handle<Node>> nodes_;
    int count_ = 0;
};

}  // namespace engine::testing
