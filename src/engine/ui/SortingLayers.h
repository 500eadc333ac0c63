#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The named bands canvases are drawn in, lowest first; within a band canvases go by sorting order. "Default" is
/// always there, with identifier 0. Identifiers stay with their names when the order is set again.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";
    static constexpr int kInvalid = -1;

    /// Sets the drawing order of the bands; "Default" keeps its place when listed, else goes first.
    static void SetOrder(const std::vector<std::string>& names);
    /// The identifier of a band, or `kInvalid` for a name that is none.
    static int NameToID(std::string_view name);
    static bool IsValid(int id);
    /// The name of a band; empty for an identifier that is none.
    static std::string_view IDToName(int id);
    /// The band's place in the drawing order; the default band's for a name that is none.
    static int ValueOf(std::string_view name);
};

}  // namespace engine
