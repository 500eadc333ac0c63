#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Curve.h"

namespace engine {

class Json;
struct ClipProperty;

/// A named moment in a clip, raised to listeners as playback crosses it.
struct ClipEvent {
    float time = 0;
    std::string name;
    std::string text;
};

/// One animated property of one node of the tree, found by its path from the player's node ("" for the node itself).
struct ClipChannel {
    std::string path;
    std::string property;
    const ClipProperty* target = nullptr;
    Curve curve;
};

/// An animation of a node tree, read from "clips/NAME.json":
///   {"length": 1, "loop": true,
///    "curves": [{"path": "arm/hand", "property": "rotation.z",
///                "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 30, "mode": "linear"},
///                         {"time": 1, "value": 0, "in": 0, "out": 0}]}],
///    "events": [{"time": 0.5, "name": "step", "text": "left"}]}
/// A key's mode is "smooth" (the default), "linear" or "step"; "in" and "out" are its tangents in value a second.
struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipChannel> channels;
    /// In time order.
    std::vector<ClipEvent> events;

    /// Throws JsonError naming the clip and the place for bad data or an unknown property.
    static Clip Parse(const Json& json, std::string name);
    static Clip ParseText(std::string_view text, std::string name);
};

/// The clips that players name: loaded from the content folder on first use and kept.
class ClipLibrary {
public:
    /// Throws JsonError when the clip cannot be loaded.
    static std::shared_ptr<const Clip> Get(std::string_view name);
    /// Adds or replaces a clip made in code.
    static void Add(Clip clip);
    static void Clear();
};

}  // namespace engine
