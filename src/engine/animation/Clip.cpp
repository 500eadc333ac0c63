/*
 * Turns JSON text into checked clips and keeps loaded ones in a cache shared by the whole program.
 * ClipLibrary::Get looks in the cache first, then reads the file and hands its text to ParseText,
 * which passes the parsed JSON on to Parse. Parse ties every curve to its entry in the property
 * table, so a property must be registered before a clip that names it is parsed. Bad data is
 * reported as a JsonError with the clip's name and the place.
 */
#include "engine/animation/Clip.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/animation/ClipProperty.h"
#include "engine/core/ContentFolder.h"
#include "engine/fields/Json.h"

namespace engine {
namespace {

// Parse recognises messages built here by their opening words, so a change to this prefix must be
// made there too.
[[noreturn]] void Fail(const std::string& clip, const std::string& where, const std::string& what) {
    throw JsonError("clip \"" + clip + "\", " + where + ": " + what);
}

KeyMode ModeNamed(const std::string& clip, const std::string& where, const std::string& name) {
    if (name == "smooth") return KeyMode::Smooth;
    if (name == "linear") return KeyMode::Linear;
    if (name == "step") return KeyMode::Step;
    Fail(clip, where, "unknown key mode \"" + name + "\"");
}

Key ReadKey(const Json& json, const std::string& clip, const std::string& where) {
    if (!json.IsObject()) Fail(clip, where, "a key is an object");
    Key key;
    key.time = json["time"].AsFloat();
    key.value = json["value"].AsFloat();
    if (const Json* mode = json.Find("mode")) key.mode = ModeNamed(clip, where, mode->AsText());
    const Json* in = json.Find("in");
    const Json* out = json.Find("out");
    if (in || out) {
        // One tangent given alone still replaces the automatic slopes on both sides: "in" of 2
        // alone gives 2 and 2, while "out" of 2 alone gives 0 and 2.
        key.hasTangents = true;
        key.inTangent = in ? in->AsFloat() : 0;
        key.outTangent = out ? out->AsFloat() : key.inTangent;
    }
    return key;
}

ClipChannel ReadChannel(const Json& json, const std::string& clip, const std::string& where) {
    ClipChannel channel;
    if (const Json* path = json.Find("path")) channel.path = path->AsText();
    channel.property = json["property"].AsText();
    channel.target = ClipProperties::Find(channel.property);
    if (!channel.target) Fail(clip, where, "unknown property \"" + channel.property + "\"");
    std::vector<Key> keys;
    const std::vector<Json>& items = json["keys"].Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys.push_back(ReadKey(items[i], clip, where + ".keys[" + std::to_string(i) + "]"));
    }
    if (keys.empty()) Fail(clip, where, "a curve needs keys");
    // Curve checks the time order; its std::invalid_argument becomes a JsonError that names the
    // place.
    try {
        channel.curve = Curve(std::move(keys));
    } catch (const std::invalid_argument& error) {
        Fail(clip, where, error.what());
    }
    return channel;
}

std::map<std::string, std::shared_ptr<const Clip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Clip>, std::less<>> cache;
    return cache;
}

}  // namespace

Clip Clip::Parse(const Json& json, std::string name) {
    Clip clip;
    clip.name = std::move(name);
    try {
        if (!json.IsObject()) Fail(clip.name, "top", "a clip is an object");
        clip.length = json["length"].AsFloat();
        // The negated test refuses NaN as well, which length < 0 would let through.
        if (!(clip.length >= 0)) Fail(clip.name, "length", "must not be negative");
        if (const Json* loop = json.Find("loop")) clip.loop = loop->AsBool();
        if (const Json* curves = json.Find("curves")) {
            for (std::size_t i = 0; i < curves->Items().size(); ++i) {
                clip.channels.push_back(
                    ReadChannel(curves->Items()[i], clip.name, "curves[" + std::to_string(i) + "]"));
            }
        }
        if (const Json* events = json.Find("events")) {
            for (const Json& event : events->Items()) {
                ClipEvent read{event["time"].AsFloat(), event["name"].AsText(), {}};
                if (const Json* text = event.Find("text")) read.text = text->AsText();
                clip.events.push_back(std::move(read));
            }
        }
    } catch (const JsonError& error) {
        const std::string message = error.what();
        // Fail has already put the clip and place on such a message; other errors get them below.
        if (message.starts_with("clip \"")) throw;
        Fail(clip.name, "data", message);
    }
    // Events at the same time keep their order in the data, and listeners hear them in that order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

Clip Clip::ParseText(std::string_view text, std::string name) {
    Json json;
    try {
        json = Json::Parse(text);
    } catch (const JsonError& error) {
        Fail(name, "text", error.what());
    }
    return Parse(json, std::move(name));
}

std::shared_ptr<const Clip> ClipLibrary::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    const std::string relative = "clips/" + std::string(name) + ".json";
    std::ifstream file(ContentPath(relative));
    if (!file) throw JsonError("no clip \"" + std::string(name) + "\" at " + relative);
    std::stringstream text;
    text << file.rdbuf();
    // A clip that fails to parse throws before the cache is touched, so the next Get reads the
    // file again.
    auto clip = std::make_shared<const Clip>(Clip::ParseText(text.str(), std::string(name)));
    cache.emplace(std::string(name), clip);
    return clip;
}

// A player already running the old clip of this name keeps it through its own shared pointer.
// Players use a channel's target without a null test and raise events in list order, so a clip
// made in code needs both set up as Parse does.
void ClipLibrary::Add(Clip clip) {
    std::string name = clip.name;
    Cache()[std::move(name)] = std::make_shared<const Clip>(std::move(clip));
}

void ClipLibrary::Clear() {
    // Clips made in code go too; a later Get for such a name looks for a file.
    Cache().clear();
}

}  // namespace engine
