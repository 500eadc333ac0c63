/*
 * Plans the sound jobs: reads the event table, then the shared instruments, then each recipe file,
 * and hands the bakery one job per sound. Reading, instrument checks and the matching of names to
 * events happen while planning, whereas notes are parsed and samples rendered inside the jobs. The
 * map of sounds already made runs through all recipe files, first to catch a sound made twice and
 * at the end to find events without a recipe.
 */
#include "bake/SoundBake.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "bake/Loudness.h"
#include "bake/SoundEvents.h"
#include "bake/SoundRecipe.h"
#include "bake/SoundRenderer.h"
#include "bake/Voice.h"
#include "bake/WavFile.h"
#include "engine/fields/Json.h"

namespace bake {
namespace {

const Path kSoundFolder = "sounds";
const Path kEventTable = kSoundFolder / "events.json";
const Path kSharedInstruments = kSoundFolder / "instruments.json";

using Instruments = engine::OrderedMap<std::string, Instrument>;

// Puts the file name in front of a parse error, which could not tell by itself which file it came
// from.
template <class T>
T ReadStrictly(const Path& file, const std::string& text) {
    try {
        return engine::FromJson<T>(text, {.strict = true});
    } catch (const std::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

void CheckInstruments(const Path& file, const Instruments& instruments) {
    for (const auto& [name, instrument] : instruments) {
        try {
            CheckInstrument(instrument);
        } catch (const std::exception& error) {
            throw std::runtime_error(file.string() + ": instruments: " + name + ": " + error.what());
        }
    }
}

/// What one job needs, shared by the jobs of a file.
struct FileContext {
    Path file;
    Instruments own;
    std::shared_ptr<const Instruments> shared;

    // The pointer leads into this context or the shared set, so it is valid only while the context
    // lives. AddFile refuses a name found in both, so the search order never decides between two
    // instruments.
    const Instrument* Find(const std::string& name) const {
        if (const auto it = own.find(name); it != own.end()) return &it->second;
        if (const auto it = shared->find(name); it != shared->end()) return &it->second;
        return nullptr;
    }
};

void MakeSound(const FileContext& context, const SoundRecipe& recipe, bool music, const Path& output) {
    Channels channels = RenderSound(
        recipe, [&](const std::string& instrument) { return context.Find(instrument); }, music);
    const LevelTarget& target = music ? kMusicLevel : kEffectLevel;
    MatchLevel(channels, target);
    // Levels are checked after quantising, on the same numbers that go into the file.
    const Pcm pcm = Quantise(channels);
    CheckLevels(pcm, target);
    WriteFile(output, EncodeWav(pcm));
}

void AddFile(Bakery& bakery, const Path& file, const std::shared_ptr<const Instruments>& shared,
             const std::string& sharedText, const std::map<std::string, SoundEvent>& events,
             std::map<std::string, Path>& madeBy) {
    const std::string text = ReadFile(bakery.Source(file));
    // The jobs of this file share one context through the pointer, which keeps the instruments
    // alive for as long as a job holds it.
    auto context = std::make_shared<FileContext>(FileContext{file, {}, shared});
    SoundFile sounds = ReadStrictly<SoundFile>(file, text);
    context->own = sounds.instruments;
    CheckInstruments(file, context->own);
    for (const auto& [name, instrument] : context->own) {
        if (shared->contains(name)) {
            throw std::runtime_error(file.string() + ": instruments: " + name + ": a shared instrument has this name");
        }
    }
    // The text is parsed a second time as plain JSON so that single parts of it can be dumped into
    // the inputs of each job.
    const engine::Json json = engine::Json::Parse(text);
    const std::string ownText = json["instruments"].Dump();
    for (const auto& [name, recipe] : sounds.sounds) {
        const auto event = events.find(name);
        const std::string place = file.string() + ": sounds: " + name;
        if (event == events.end()) throw std::runtime_error(place + ": no such event in " + kEventTable.string());
        // When the name is taken, emplace leaves the map alone and answers the older entry, which
        // names the other file for the message.
        if (const auto [it, added] = madeBy.emplace(name, file); !added) {
            throw std::runtime_error(place + ": also made by " + it->second.string());
        }
        const bool music = event->second.music;
        const Path output = kSoundFolder / (name + ".wav");
        // Covers what the recipe files say about this sound: an edit to a neighbouring sound
        // leaves the string as it was, while an edit to an instrument changes it for every sound
        // that can reach that instrument. The kind is added because it comes from the event table,
        // not from the recipe.
        const std::string inputs = sharedText + ownText + json["sounds"][name].Dump() + (music ? "music" : "effect");
        // The recipe is captured by copy, since the parsed file ends with this call.
        bakery.Add({place, inputs, {output}, [context, recipe, music, target = bakery.Output(output)] {
                        MakeSound(*context, recipe, music, target);
                    }});
    }
}

}  // namespace

void AddSoundJobs(Bakery& bakery) {
    const std::string eventText = ReadFile(bakery.Source(kEventTable));
    std::map<std::string, SoundEvent> events;
    try {
        // No event is dropped here, because ReadSoundEvents has already refused repeated names.
        for (SoundEvent& event : ReadSoundEvents(eventText)) events.emplace(event.event, std::move(event));
    } catch (const std::exception& error) {
        throw std::runtime_error(kEventTable.string() + ": " + error.what());
    }
    // The game looks events up in the table, so it goes out beside the sound files.
    bakery.Add({kEventTable.string(), eventText, {kEventTable}, [eventText, output = bakery.Output(kEventTable)] {
                    WriteFile(output, eventText);
                }});

    const std::string sharedText = ReadFile(bakery.Source(kSharedInstruments));
    const auto shared =
        std::make_shared<const Instruments>(ReadStrictly<InstrumentFile>(kSharedInstruments, sharedText).instruments);
    CheckInstruments(kSharedInstruments, *shared);

    std::map<std::string, Path> madeBy;
    for (const Path& file : bakery.List(kSoundFolder, ".json")) {
        // These two share the folder and the extension but are not recipe files.
        if (file == kEventTable || file == kSharedInstruments) continue;
        AddFile(bakery, file, shared, sharedText, events, madeBy);
    }
    // Gathers all events without a recipe, so that one run reports the whole list, as in "'a',
    // 'b'".
    std::string missing;
    for (const auto& [name, event] : events) {
        if (!madeBy.contains(name)) missing += (missing.empty() ? "" : ", ") + ("'" + name + "'");
    }
    if (!missing.empty()) throw std::runtime_error(kEventTable.string() + ": no recipe for " + missing);
}

}  // namespace bake
