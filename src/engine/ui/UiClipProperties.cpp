// The interface's numbers that clips may animate: a group's alpha, so that a panel's open and close clips can fade
// its whole tree.
#include "engine/animation/ClipProperty.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiGroup.h"

namespace engine {
namespace {

const bool kRegistered = [] {
    ClipProperties::Register({"UiGroup.alpha",
                              [](const Node& node) {
                                  const auto* group = node.Find<UiGroup>();
                                  return group ? group->alpha : 1.0f;
                              },
                              [](Node& node, float value) {
                                  if (auto* group = node.Find<UiGroup>()) group->alpha = value;
                              }});
    return true;
}();

}  // namespace
}  // namespace engine
