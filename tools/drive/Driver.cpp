/*
 * Turns one line of text into one action on the running game and a JSON answer. Run splits the
 * line, Dispatch picks the command, and an exception thrown on the way becomes an answer with "ok"
 * false, so a bad command does not end the session. Commands that play put input in the engine's
 * queue and then step frames through the game's `step` hook; game time passes only while frames
 * are stepped. Expect and the `state` command read the same snapshot, built by State, and step
 * nothing. Hooks of Game that are not set either leave their part of the answer empty or make the
 * command fail.
 */
#include "drive/Driver.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/core/Faults.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace drive {
namespace {

using engine::Json;

/// `until` gives up after this many game seconds.
constexpr double kUntilLimitSeconds = 60;
/// A drag is made of this many moves, one a frame, so that scroll views see a real gesture.
constexpr int kDragSteps = 12;

// Splits at whitespace, so runs of blanks count as one and an empty or blank line gives no words.
// There is no quoting: commands that take longer text join the words again with single spaces.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Reads one argument, or throws for Run to report. `words` must hold at least the command, since
// the message quotes it.
double Number(const std::vector<std::string>& words, std::size_t index) {
    if (index >= words.size()) throw std::invalid_argument("'" + words[0] + "' needs more arguments");
    std::size_t used = 0;
    const double value = std::stod(words[index], &used);
    // std::stod stops at the first character it cannot use and accepts "inf" and "nan". For "12px"
    // it uses 2 of 4 characters, so the length check rejects it; the finite check keeps infinities
    // out of the frame counts.
    if (used != words[index].size() || !std::isfinite(value)) {
        throw std::invalid_argument("'" + words[index] + "' is not a number");
    }
    return value;
}

Json Ok() {
    return Json::Object({{"ok", true}});
}

}  // namespace

Json Driver::Run(std::string_view line) {
    const std::vector<std::string> words = Words(line);
    // A blank line succeeds without reaching Dispatch, which reads words[0] unchecked.
    if (words.empty()) return Ok();
    Json answer;
    try {
        answer = Dispatch(words);
    } catch (const std::exception& error) {
        answer = Json::Object({{"ok", false}, {"error", error.what()}});
    }
    // Stays set once a command has failed, whether by an exception or by an answer that says so,
    // such as an `expect` that does not hold.
    if (!answer["ok"].AsBool()) anyFailed_ = true;
    return answer;
}

// Built-in names are compared first, so the game's own `command` hook sees only what is left and
// cannot replace one of them. When the hook is missing or answers nothing, the command is unknown.
Json Driver::Dispatch(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "wait") return Wait(Number(words, 1));
    if (command == "until") return Until(words);
    if (command == "touch") return Touch(static_cast<float>(Number(words, 1)), static_cast<float>(Number(words, 2)));
    if (command == "drag") {
        return Drag(static_cast<float>(Number(words, 1)), static_cast<float>(Number(words, 2)),
                    static_cast<float>(Number(words, 3)), static_cast<float>(Number(words, 4)));
    }
    if (command == "tap") {
        if (words.size() < 2) throw std::invalid_argument("tap needs a button name");
        return Tap(words[1]);
    }
    if (command == "type") {
        std::string text;
        for (std::size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
        engine::Input::Get().QueueText(text);
        // Input is only queued above; the frame gives the game a chance to take it before the
        // answer goes out, so that a following `state` can show its effect.
        Frames(1);
        return Ok();
    }
    if (command == "shake") {
        engine::Input::Get().QueueKey(engine::Input::Key::Shake);
        Frames(1);
        return Ok();
    }
    if (command == "clock") {
        // The hook runs after the clock has moved and before the next frame, so that frame already
        // sees both the new time and whatever the hook did.
        game_.world->GetClock().MoveWallClock(Number(words, 1));
        if (game_.clockMoved) game_.clockMoved();
        Frames(1);
        return Ok();
    }
    if (command == "shot") {
        if (words.size() < 2) throw std::invalid_argument("shot needs a file name");
        if (!game_.shot) throw std::runtime_error("this build cannot draw");
        game_.shot(words[1]);
        return Ok();
    }
    if (command == "state") return State();
    if (command == "expect") return Expect(words);
    if (command == "monkey") return Monkey(Number(words, 1));
    if (game_.command) {
        if (std::optional<Json> answer = game_.command(*this, words)) return *answer;
    }
    throw std::invalid_argument("unknown command '" + command + "'");
}

std::vector<std::string> Driver::OpenPanels() const {
    return game_.panels ? game_.panels() : std::vector<std::string>();
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) game_.step();
}

Json Driver::Wait(double seconds) {
    if (seconds < 0) throw std::invalid_argument("wait takes seconds from 0 up");
    // Rounds to the nearest whole frame: at 60 frames a second, 0.02 seconds is 1.2 frames and
    // steps one. `wait 0` steps none.
    Frames(static_cast<int>(std::lround(seconds / engine::Clock::kFrameSeconds)));
    return Ok();
}

// Builds a test from the words, then steps until it holds. The test comes before each frame, so a
// condition that is already true costs no game time. An unset `playable` hook counts as an unknown
// condition, not as one that is never met.
Json Driver::Until(const std::vector<std::string>& words) {
    if (words.size() < 2) throw std::invalid_argument("until needs a condition");
    const std::string& what = words[1];
    std::function<bool()> holds;
    if (what == "scene" && words.size() > 2) {
        const std::string name = words[2];
        holds = [this, name] {
            // The name alone is not enough: the wait goes on while any load is under way, even if
            // the active scene already has that name.
            return game_.world->Scenes().Active().Name() == name && !game_.world->Scenes().IsLoading();
        };
    } else if ((what == "panel" || what == "gone") && words.size() > 2) {
        const std::string key = words[2];
        const bool wantOpen = what == "panel";
        holds = [this, key, wantOpen] {
            const std::vector<std::string> open = OpenPanels();
            // One test serves both words: `panel` holds when the key is found, `gone` when it is
            // not. Without a `panels` hook the list is empty, so `gone` holds at once.
            return (std::find(open.begin(), open.end(), key) != open.end()) == wantOpen;
        };
    } else if (what == "playable" && game_.playable) {
        holds = game_.playable;
    } else {
        throw std::invalid_argument("unknown condition '" + what + "'");
    }
    const int limit = static_cast<int>(kUntilLimitSeconds / engine::Clock::kFrameSeconds);
    for (int frame = 0; frame < limit; ++frame) {
        if (holds()) return Ok();
        Frames(1);
    }
    return Json::Object({{"ok", false}, {"error", "timed out: until " + what}});
}

// Press and release each get a frame of their own, so the game sees the pointer held down in
// between. A touch therefore costs two frames, which Monkey counts on.
Json Driver::Touch(float x, float y) {
    auto& input = engine::Input::Get();
    input.QueuePointer(engine::Input::PointerEvent::Down, {x, y});
    Frames(1);
    input.QueuePointer(engine::Input::PointerEvent::Up, {x, y});
    Frames(1);
    return Ok();
}

Json Driver::Drag(float x1, float y1, float x2, float y2) {
    auto& input = engine::Input::Get();
    input.QueuePointer(engine::Input::PointerEvent::Down, {x1, y1});
    Frames(1);
    for (int step = 1; step <= kDragSteps; ++step) {
        // Runs from 1/12 to exactly 1, so the last move lands on the end point before the release
        // there. From x 100 to 220 the moves go to 110, 120 and so on up to 220.
        const float t = static_cast<float>(step) / kDragSteps;
        input.QueuePointer(engine::Input::PointerEvent::Move, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        Frames(1);
    }
    input.QueuePointer(engine::Input::PointerEvent::Up, {x2, y2});
    Frames(1);
    return Ok();
}

// Looks the name up among the buttons reachable now and touches the first exact match. It does not
// wait for a button to appear; `until` is for that.
Json Driver::Tap(const std::string& name) {
    if (!game_.buttons) throw std::runtime_error("nothing can be tapped yet");
    const Json buttons = game_.buttons();
    for (const Json& button : buttons.Items()) {
        if (button["name"].AsText() == name) return Touch(button["x"].AsFloat(), button["y"].AsFloat());
    }
    return Json::Object({{"ok", false}, {"error", "no button '" + name + "' can be reached"}});
}

Json Driver::Expect(const std::vector<std::string>& words) {
    if (words.size() < 4) throw std::invalid_argument("expect takes a path, a comparison and a value");
    // The value is the rest of the line, so that a text of several words ("Level 26") can be looked for.
    std::string wanted = words[3];
    for (std::size_t i = 4; i < words.size(); ++i) wanted += " " + words[i];
    // `value` points into this snapshot from here on, so it has to live until the end of the
    // method.
    const Json state = State();
    const Json* value = &state;
    std::string_view path = words[1];
    while (!path.empty() && value) {
        const std::size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        // A number picks an item of a list: "panels.0" is the panel on top.
        if (value->IsList() && !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos) {
            // For "panels.0" the first round finds the list "panels" and the second takes item 0.
            // An index past the end gives null, which ends the walk and is reported as a missing
            // path.
            const std::size_t index = std::stoul(std::string(part));
            value = index < value->Items().size() ? &value->Items()[index] : nullptr;
        } else {
            value = value->Find(part);
        }
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    if (!value) return Json::Object({{"ok", false}, {"error", "the state has no " + words[1]}});
    const std::string& comparison = words[2];
    // Texts are compared without JSON quotes, other values as they are dumped. `==` and `!=`
    // compare this text even for numbers, so 26 and 26.0 are not the same wanted value.
    const std::string shown = value->IsText() ? value->AsText() : value->Dump();
    bool holds = false;
    if (value->IsNumber() && comparison != "==" && comparison != "!=") {
        const double have = value->AsDouble();
        const double want = Number(words, 3);
        holds = comparison == "<"    ? have < want
                : comparison == ">"  ? have > want
                : comparison == "<=" ? have <= want
                : comparison == ">=" ? have >= want
                                     : false;
        if (comparison != "<" && comparison != ">" && comparison != "<=" && comparison != ">=") {
            throw std::invalid_argument("unknown comparison '" + comparison + "'");
        }
    } else if (comparison == "==" || comparison == "!=") {
        // Both sides are booleans: equal texts satisfy `==`, and different texts satisfy `!=`. The
        // `has` and `lacks` tests below are built the same way, so an empty list satisfies
        // `lacks`.
        holds = (shown == wanted) == (comparison == "==");
    } else if ((comparison == "has" || comparison == "lacks") && value->IsList()) {
        // "expect texts has 500": whether any item of a list reads so.
        bool found = false;
        for (const Json& item : value->Items())
            found = found || (item.IsText() ? item.AsText() : item.Dump()) == wanted;
        holds = found == (comparison == "has");
    } else if ((comparison == "has" || comparison == "lacks") && value->IsObject()) {
        // "expect level.goals lacks strawberry": whether an object holds that member.
        holds = (value->Find(wanted) != nullptr) == (comparison == "has");
    } else {
        throw std::invalid_argument("'" + comparison + "' compares numbers only");
    }
    if (holds) return Ok();
    return Json::Object({{"ok", false}, {"error", words[1] + " is " + shown + ", not " + comparison + " " + wanted}});
}

// Plays rounds of a pause and one random action until the frame count is used up. A round is not
// cut short, so the last one may run past the requested time. The choices come from monkeyRandom_,
// so they repeat for the same seed if the game offers the same targets.
Json Driver::Monkey(double seconds) {
    if (seconds < 0) throw std::invalid_argument("monkey takes seconds from 0 up");
    // Between a quarter and a half second apart, as a quick player taps.
    constexpr int kShortestPause = 15;
    constexpr int kLongestPause = 30;
    const int frames = static_cast<int>(std::lround(seconds / engine::Clock::kFrameSeconds));
    const auto anywhere = [this] {
        return glm::vec2(monkeyRandom_.Range(0.0f, game_.screen.x), monkeyRandom_.Range(0.0f, game_.screen.y));
    };
    for (int frame = 0; frame < frames;) {
        // The upper bound of the integer Range is exclusive, as its use for list indexes below
        // shows, so the added one lets a pause reach 30 frames.
        const int pause = monkeyRandom_.Range(kShortestPause, kLongestPause + 1);
        Frames(pause);
        frame += pause;
        const float choice = monkeyRandom_.Value();
        // Asked after the pause, because buttons and models may have moved or gone while those
        // frames ran.
        const Json buttons = game_.buttons ? game_.buttons() : Json::List();
        const std::vector<glm::vec2> models = game_.models ? game_.models() : std::vector<glm::vec2>();
        // Mostly what a player aims at: buttons, then models, and now and then anywhere, or a drag.
        if (choice < 0.5f && !buttons.Items().empty()) {
            const Json& button = buttons.Items()[monkeyRandom_.Range(0, static_cast<int>(buttons.Items().size()))];
            Touch(button["x"].AsFloat(), button["y"].AsFloat());
        } else if (choice < 0.8f && !models.empty()) {
            const glm::vec2 at = models[monkeyRandom_.Range(0, static_cast<int>(models.size()))];
            Touch(at.x, at.y);
        } else if (choice < 0.9f) {
            const glm::vec2 at = anywhere();
            Touch(at.x, at.y);
        } else {
            const glm::vec2 from = anywhere();
            const glm::vec2 to = anywhere();
            Drag(from.x, from.y, to.x, to.y);
        }
        frame += 2;
    }
    return Ok();
}

// Takes a fresh snapshot without stepping a frame. "level" starts as null so that the member
// exists outside a level too; the `describe` hook runs last and can therefore fill it in or
// replace other members.
Json Driver::State() {
    engine::World& world = *game_.world;
    Json state = Ok();
    state.Set("frame", Json(world.GetClock().Frame()));
    state.Set("faults", engine::FaultCount());
    state.Set("scene", world.Scenes().Active().Name());
    Json panels = Json::List();
    for (const std::string& key : OpenPanels()) panels.Items().push_back(Json(key));
    state.Set("panels", panels);
    state.Set("buttons", game_.buttons ? game_.buttons() : Json::List());
    state.Set("level", Json());
    if (game_.describe) game_.describe(state);
    return state;
}

}  // namespace drive
