#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/Fields.h"

namespace bake {

/// One row of the table that ties the game's sound identifiers to the files of their sound events.
struct SoundEvent {
    std::string id;
    int value = -1;
    /// Also the file name, without ".wav".
    std::string event;
    bool music = false;

    ENGINE_FIELDS(id, value, event, music)
};

/// Reads the table. Throws, naming the place, when values are not 0, 1, 2 … in order or an identifier or event
/// name repeats.
std::vector<SoundEvent> ReadSoundEvents(std::string_view text);

}  // namespace bake
