/*
 * Keeps shader values in two unsorted lists of number and value pairs, searched from the front.
 * Setters go through Put, which overwrites an existing entry, so a number occurs at most once in
 * each list.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

namespace engine {

namespace {

template <typename Value>
void Put(std::vector<std::pair<int, Value>>& values, int id, Value value) {
    const auto found = std::ranges::find(values, id, &std::pair<int, Value>::first);
    if (found != values.end()) {
        found->second = value;
    } else {
        // New numbers go at the end, and the defaulted comparison looks at the lists in order, so
        // blocks filled in a different order compare unequal.
        values.emplace_back(id, value);
    }
}

template <typename Value>
const Value* Get(const std::vector<std::pair<int, Value>>& values, int id) {
    const auto found = std::ranges::find(values, id, &std::pair<int, Value>::first);
    // This points into the vector, so it must be used before the list changes; the callers copy
    // the value at once.
    return found != values.end() ? &found->second : nullptr;
}

}  // namespace

void MaterialPropertyBlock::SetFloat(int id, float value) {
    Put(floats_, id, value);
}

void MaterialPropertyBlock::SetVector(int id, glm::vec4 value) {
    Put(vectors_, id, value);
}

float MaterialPropertyBlock::GetFloat(int id) const {
    const float* value = Get(floats_, id);
    return value ? *value : 0.0f;
}

glm::vec4 MaterialPropertyBlock::GetVector(int id) const {
    const glm::vec4* value = Get(vectors_, id);
    return value ? *value : glm::vec4(0);
}

bool MaterialPropertyBlock::HasFloat(int id) const {
    return Get(floats_, id) != nullptr;
}

bool MaterialPropertyBlock::HasVector(int id) const {
    return Get(vectors_, id) != nullptr;
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    vectors_.clear();
}

}  // namespace engine
