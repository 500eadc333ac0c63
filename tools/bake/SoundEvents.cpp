/*
 * Reads the event table strictly and checks its rows in order, stopping at the first bad one, so
 * that callers may rely on unique names and on values equal to positions.
 */
#include "bake/SoundEvents.h"

#include <set>
#include <stdexcept>

#include "engine/fields/Json.h"

namespace bake {

std::vector<SoundEvent> ReadSoundEvents(std::string_view text) {
    auto events = engine::FromJson<std::vector<SoundEvent>>(text, {.strict = true});
    std::set<std::string> ids;
    std::set<std::string> names;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const SoundEvent& event = events[i];
        const std::string place = "[" + std::to_string(i) + "]: ";
        // The game indexes its event array by value, so the rows must count up without a gap.
        if (event.value != static_cast<int>(i)) throw std::runtime_error(place + "value must be " + std::to_string(i));
        if (event.id.empty() || !ids.insert(event.id).second) throw std::runtime_error(place + "bad or repeated id");
        // The name becomes a file name in the sound folder, where a slash would lead into another
        // folder.
        if (event.event.empty() || event.event.find('/') != std::string::npos || !names.insert(event.event).second) {
            throw std::runtime_error(place + "bad or repeated event name '" + event.event + "'");
        }
    }
    return events;
}

}  // namespace bake
