#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ShaderProperties.h"

namespace engine {

/// Shader values that one drawable sets over its shared material, so that drawables sharing a material can still
/// differ (each effect clipped to its own rectangle, say) without a clone each. Properties go by their number
/// (`ShaderProperties::PropertyToID`) or by name; a float and a vector of one number are kept apart.
class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(ShaderProperties::PropertyToID(name), value); }
    void SetVector(int id, glm::vec4 value);
    void SetVector(std::string_view name, glm::vec4 value) { SetVector(ShaderProperties::PropertyToID(name), value); }

    /// The value set, or 0 (a zero vector) when none is.
    float GetFloat(int id) const;
    glm::vec4 GetVector(int id) const;
    bool HasFloat(int id) const;
    bool HasVector(int id) const;

    bool isEmpty() const { return floats_.empty() && vectors_.empty(); }
    void Clear();

    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, glm::vec4>> vectors_;
};

}  // namespace engine
