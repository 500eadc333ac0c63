/*
 * Keeps one program-wide list of named bands whose position in the list is the drawing order.
 * SetOrder rebuilds the list, and the lookups search it in order, so identifiers and drawing
 * places are separate numbers.
 */
#include "engine/ui/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {

struct Band {
    std::string name;
    int id;
};

/// The bands in drawing order.
std::vector<Band>& Bands() {
    static std::vector<Band> bands{{std::string(SortingLayers::kDefault), 0}};
    return bands;
}

// Counts up from the highest identifier in the current list.
int NextId() {
    int highest = 0;
    for (const Band& band : Bands()) highest = std::max(highest, band.id);
    return highest + 1;
}

}  // namespace

void SortingLayers::SetOrder(const std::vector<std::string>& names) {
    std::vector<std::string> wanted;
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) wanted.emplace_back(kDefault);
    for (const std::string& name : names) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) wanted.push_back(name);
    }
    int next = NextId();
    std::vector<Band> ordered;
    for (const std::string& name : wanted) {
        const int known = NameToID(name);
        // A known name keeps its identifier. From the starting list, the order Back, Default,
        // Front gives Back 1, Default 0 and Front 2, while their drawing places are 0, 1 and 2.
        ordered.push_back({name, known != kInvalid ? known : next++});
    }
    Bands() = std::move(ordered);
}

int SortingLayers::NameToID(std::string_view name) {
    for (const Band& band : Bands()) {
        if (band.name == name) return band.id;
    }
    return kInvalid;
}

bool SortingLayers::IsValid(int id) {
    return !IDToName(id).empty();
}

std::string_view SortingLayers::IDToName(int id) {
    for (const Band& band : Bands()) {
        if (band.id == id) return band.name;
    }
    return {};
}

int SortingLayers::ValueOf(std::string_view name) {
    const std::vector<Band>& bands = Bands();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].name == name) return static_cast<int>(i);
    }
    // This ends after one step because SetOrder puts the default band in every list.
    return ValueOf(kDefault);
}

}  // namespace engine
