/*
 * Checks the font table and queues jobs that copy it and its font files. BakeFonts parses the
 * table and has CheckTable verify it before it adds a job, so a bad table stops the bake with no
 * font copies queued. The copying itself happens later, when the bakery runs the jobs. Without a
 * table there is nothing to do.
 */
#include "bake/BakeFonts.h"

#include <set>
#include <stdexcept>

#include "engine/fields/Json.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

const Path kTable = "fonts/fonts.json";
/// Ems above or below the baseline that no face's line reaches; the game refuses the same.
constexpr double kLargestMetric = 4;

/// Throws when the table names a face or file that it does not declare, so the game never meets one.
void CheckTable(const engine::Json& table) {
    // Names are gathered level by level, files before faces and faces before languages, because
    // each level is checked against the one before it.
    std::set<std::string> files;
    for (const auto& [name, source] : table["files"].Members()) {
        // The name becomes a file directly in the fonts folder, so "a/b.ttf" is refused because
        // its last part is only "b.ttf".
        if (Path(name).filename() != name) throw std::runtime_error("font file name \"" + name + "\" has a folder");
        // The path is used as written, so a relative one counts from the working directory and not
        // from the assets folder.
        if (!fs::is_regular_file(source.AsText())) {
            throw std::runtime_error("font file \"" + name + "\": no file at " + source.AsText());
        }
        files.insert(name);
    }
    std::set<std::string> faces;
    for (const auto& [name, face] : table["faces"].Members()) {
        if (!files.contains(face["file"].AsText())) {
            throw std::runtime_error("face \"" + name + "\" names an unknown file \"" + face["file"].AsText() + "\"");
        }
        for (const char* metric : {"ascent", "descent"}) {
            const engine::Json* value = face.Find(metric);
            // A missing metric passes. The range is tested in the negative so that NaN fails too;
            // 0 and 4 themselves are refused.
            if (value && !(value->AsDouble() > 0 && value->AsDouble() < kLargestMetric)) {
                throw std::runtime_error("face \"" + name + "\" has a " + metric + " outside 0 to 4 ems");
            }
        }
        faces.insert(name);
    }
    for (const auto& [language, chain] : table["languages"].Members()) {
        if (chain.Items().empty()) throw std::runtime_error("language \"" + language + "\" has no faces");
        for (const engine::Json& face : chain.Items()) {
            if (!faces.contains(face.AsText())) {
                throw std::runtime_error("language \"" + language + "\" names an unknown face \"" + face.AsText() +
                                         "\"");
            }
        }
    }
    // Finding the entry is enough here, since the loop above has refused languages with an empty
    // list.
    if (!table["languages"].Find(table["default"].AsText())) {
        throw std::runtime_error("the default language has no faces");
    }
}

/// Font files are large, so a copy is redone when the file's size or time changes, not by its bytes.
std::string Identity(const Path& file) {
    const auto time = fs::last_write_time(file).time_since_epoch().count();
    return file.string() + ':' + std::to_string(fs::file_size(file)) + ':' + std::to_string(time);
}

}  // namespace

void BakeFonts(Bakery& bakery) {
    if (!fs::exists(bakery.Source(kTable))) return;
    const std::string text = ReadFile(bakery.Source(kTable));
    engine::Json table;
    try {
        table = engine::Json::Parse(text);
        CheckTable(table);
    } catch (const std::exception& error) {
        throw std::runtime_error(kTable.string() + ": " + error.what());
    }
    // The same text was checked, marks the job's inputs and gets written, so a later edit of the
    // source cannot slip in unchecked. It is captured by value because the job runs after this
    // function has returned.
    bakery.Add({kTable.string(), text, {kTable}, [text, output = bakery.Output(kTable)] { WriteFile(output, text); }});
    for (const auto& [name, source] : table["files"].Members()) {
        const Path output = kTable.parent_path() / name;
        const Path from = source.AsText();
        bakery.Add({output.string(), Identity(from), {output}, [from, to = bakery.Output(output)] {
                        // Without the overwrite option, the copy would fail whenever an older one
                        // is in place.
                        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
                    }});
    }
}

}  // namespace bake
