#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

/// How a drawable or an interface graphic is drawn, shared by everything that uses it. Its render queue orders
/// things of one sorting order: lower queues draw first. Changing a shared material changes all its users, so code
/// that wants a change of its own draws with a clone.
class Material {
public:
    /// Where everything stands that was given no material of its own.
    static constexpr int kDefaultQueue = 3000;
    static constexpr int kMinQueue = 0;
    static constexpr int kMaxQueue = 5000;

    std::string name;
    int renderQueue = kDefaultQueue;
    /// The main texture's placement: coordinates are scaled, then shifted. Anything but (1, 1) and (0, 0) repeats
    /// the whole texture beyond its edges, so a shifting offset scrolls it.
    glm::vec2 mainTextureScale{1, 1};
    glm::vec2 mainTextureOffset{0, 0};
    bool MovesTexture() const { return mainTextureScale != glm::vec2(1, 1) || mainTextureOffset != glm::vec2(0, 0); }

    /// The material every drawable and graphic starts with.
    static const std::shared_ptr<Material>& Default();
    /// A copy that its owner may change alone.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

inline const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> shared = [] {
        auto material = std::make_shared<Material>();
        material->name = "Default";
        return material;
    }();
    return shared;
}

}  // namespace engine
