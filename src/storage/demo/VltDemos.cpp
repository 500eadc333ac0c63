/*
 * Three scene behaviours exercise the typed store and report through Say. VltDemo fills its two
 * fields at the start, then draws them at every late update and carries out a pressed button in
 * that same call; the two examples run once, in Start. Writes follow one order, set and then
 * Vlt::Save.
 */
#include "storage/demo/VltDemos.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/scene/ComponentTypes.h"
#include "framework/debug/ADebug.h"
#include "framework/render/EditorGUIUtil.h"
#include "storage/StoredClasses.h"
#include "storage/Vlt.h"

ENGINE_COMPONENT(VltDemo)
ENGINE_COMPONENT(VltExample1)
ENGINE_COMPONENT(VltExample2)

namespace {

// The comma expression runs Register while the program's statics are initialised, and yields true
// only to give the constant a value.
[[maybe_unused]] const bool kStored = (Kvt::StoredClasses::Register<Foo>("Foo"), true);

constexpr float kRowSpace = 20;
constexpr float kLabelWidth = 50;
constexpr float kFieldWidth = 100;
constexpr float kButtonWidth = 60;
constexpr float kRowHeight = 32;

void Say(std::vector<std::string>& lines, std::string line) {
    // Logged first, because the move on the next line leaves the string without a dependable
    // value.
    Qv::RDCenter::CustDebug::Log(line);
    lines.push_back(std::move(line));
}

/// What a press on one of a row's buttons asks for.
enum class Pressed { None, Save, Load };

/// One row, from the left edge down: a label, a field bound to the row's text and the buttons "Save" and "Load".
Pressed DrawRow(int row, const char* label, std::string& field) {
    using Qv::RDCenter::EditorGUIUtil;
    // Rows lie 32 + 20 = 52 apart: row 0 starts at 20, row 1 at 72. Along x the four parts start
    // at 20, 104, 248 and 312, which leaves a gap of 4 between neighbours.
    const float y = kRowSpace + row * (kRowHeight + kRowSpace);
    float x = kRowSpace;
    EditorGUIUtil::DrawBox({x, y, kLabelWidth + 30, kRowHeight}, {0, 0, 0, 0.4f}, std::string(label));
    x += kLabelWidth + 34;
    EditorGUIUtil::TextField({x, y, kFieldWidth + 40, kRowHeight}, {1, 1, 1, 0.25f}, field);
    x += kFieldWidth + 44;
    // Both buttons are drawn before either result is looked at; returning on Save at once would
    // leave Load undrawn in that frame. Save wins if both report a press.
    const bool save = EditorGUIUtil::Button({x, y, kButtonWidth, kRowHeight}, {0.2f, 0.6f, 0.2f, 0.8f}, "Save");
    x += kButtonWidth + 4;
    const bool load = EditorGUIUtil::Button({x, y, kButtonWidth, kRowHeight}, {0.2f, 0.4f, 0.7f, 0.8f}, "Load");
    if (save) return Pressed::Save;
    return load ? Pressed::Load : Pressed::None;
}

}  // namespace

void VltDemo::Start() {
    _secretString = Kvt::Vlt::GetString("secret", kDefaultSecret);
    _name = Kvt::Vlt::HasKey("name") ? Kvt::Vlt::GetString("name") : kDefaultName;
}

void VltDemo::OnLateUpdate() {
    switch (DrawRow(0, "Secret:", _secretString)) {
        case Pressed::Save:
            SaveSecret();
            break;
        case Pressed::Load:
            LoadSecret();
            break;
        case Pressed::None:
            break;
    }
    switch (DrawRow(1, "Name:", _name)) {
        case Pressed::Save:
            SaveName();
            break;
        case Pressed::Load:
            LoadName();
            break;
        case Pressed::None:
            break;
    }
}

void VltDemo::SaveSecret() {
    // A refused write leaves early, so nothing is saved and no line claims success; the typed text
    // stays in the field.
    if (!Kvt::Vlt::SetString("secret", _secretString, true)) return;
    Kvt::Vlt::Save();
    Say(lines, "Secret saved.");
}

void VltDemo::LoadSecret() {
    _secretString = Kvt::Vlt::GetString("secret", kDefaultSecret);
    Say(lines, "Secret loaded.");
}

void VltDemo::SaveName() {
    if (!Kvt::Vlt::SetString("name", _name, false)) return;
    Kvt::Vlt::Save();
    Say(lines, "Name saved.");
}

void VltDemo::LoadName() {
    // The default passed here is empty, whereas Start falls back to kDefaultName.
    _name = Kvt::Vlt::GetString("name", "");
    Say(lines, "Name loaded.");
}

void VltExample1::Start() {
    Kvt::Vlt::SetInt("lastLevel", 34, true);
    Kvt::Vlt::Save();
    Say(lines, fmt::format("lastLevel = {}", Kvt::Vlt::GetInt("lastLevel", 0)));

    Kvt::Vlt::SetObject("foo", Foo{12, -1254, true}, true);
    Kvt::Vlt::SetColor("color", engine::Colour{0, 1, 1, 1}, false);
    Kvt::Vlt::Save();
    // Without a cipher the encrypted values were never written: what is not there is not read.
    if (Kvt::Vlt::HasKey("foo")) Say(lines, fmt::format("savedFoo.b = {}", Kvt::Vlt::GetObject<Foo>("foo").b));
    const engine::Colour colour = Kvt::Vlt::GetColor("color", engine::Colour{0, 0, 0, 0});
    Say(lines,
        fmt::format("savedColor = RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", colour.r, colour.g, colour.b, colour.a));

    Kvt::Vlt::SetDateTime("lastGameDate", std::chrono::system_clock::now(), false);
    Kvt::Vlt::SetBoolList("settings", {true, false, false}, true);
    Kvt::Vlt::Save();
    const auto date = Kvt::Vlt::GetDateTime("lastGameDate", {});
    const auto settings = Kvt::Vlt::GetBoolList("settings");
    Say(lines, fmt::format("lastGameDate = {}",
                           std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count()));
    // The size test covers a list that came back empty or too short; with the list above stored,
    // element 1 is false and the line ends in False.
    if (settings.size() > 1) Say(lines, fmt::format("savedSettings[1] = {}", settings[1] ? "True" : "False"));
}

void VltExample2::Start() {
    Kvt::Vlt::SetVector2Array("positions", {{100, 20}, {-1, 13}}, false);
    Kvt::Vlt::Save();
    if (!Kvt::Vlt::HasKey("positions")) return;
    const auto positions = Kvt::Vlt::GetVector2Array("positions");
    // With the points above stored, element 1 is (-1, 13), so the line reads startX = -1.
    if (positions.size() > 1) Say(lines, fmt::format("startX = {}", positions[1].x));
}
