/*
 * Runs the whole content bake from the command line. It queues the jobs of each kind of content on
 * one Bakery, and Finish then runs those still waiting and deletes output files that no job
 * claimed, so every job has to be added before that call. The optional sheets come last, when the
 * content is complete. Any standard exception on the way ends the program with a message and exit
 * code 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "bake/BakeFonts.h"
#include "bake/Bakery.h"
#include "bake/SoundBake.h"
#include "bake/VideoBake.h"
#include "bake/sprites/SpriteBake.h"
#include "bake/sprites/SvgPicture.h"
#include "bake/themes/ThemeBake.h"
#include "bake/toys/ToyBake.h"
#include "engine/fields/Json.h"

namespace {

/// Folders whose sources the game reads as they are.
constexpr const char* kCopiedFolders[] = {"clips", "data", "scenes", "shaders", "strings", "tables", "templates"};

void CopyTexts(bake::Bakery& bakery) {
    for (const char* folder : kCopiedFolders) {
        for (const bake::Path& file : bakery.List(folder)) {
            // Read at once, because the text also serves as the job's inputs: a changed text makes
            // the job run again.
            const std::string text = bake::ReadFile(bakery.Source(file));
            // Captures copies, since the job runs on a worker thread after this loop has ended.
            const auto copy = [text, output = bakery.Output(file)] {
                // The result is dropped; parsing is done for its exception, so that malformed JSON
                // fails the job before anything is written.
                if (output.extension() == ".json") engine::Json::Parse(text);
                bake::WriteFile(output, text);
            };
            bakery.Add({file.string(), text, {file}, copy});
        }
    }
}

/// The localised text pictures: each language's lists as they are, and its drawings as pictures of the same name,
/// which the game loads one by one at run time.
void BakeTextPictures(bake::Bakery& bakery) {
    for (const bake::Path& file : bakery.List("MutiLanguage")) {
        const std::string text = bake::ReadFile(bakery.Source(file));
        if (file.extension() == ".json") {
            bakery.Add({file.string(), text, {file}, [text, output = bakery.Output(file)] {
                            engine::Json::Parse(text);
                            bake::WriteFile(output, text);
                        }});
        } else if (file.extension() == ".svg") {
            // The job keeps the drawing's name for errors but declares the picture as its output:
            // "title.svg" gives "title.png" in the same folder.
            const bake::Path picture = bake::Path(file).replace_extension(".png");
            bakery.Add({file.string(), text, {picture}, [text, output = bakery.Output(picture)] {
                            bake::SavePng(bake::DrawSvg(text, 1).picture, output);
                        }});
        } else {
            // Thrown while jobs are still being queued, so a stray file stops the bake before the
            // first job has run.
            throw std::runtime_error(file.string() + ": only lists and drawings belong here");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Turns the content sources into the files that the game loads.");
    std::string source;
    std::string output;
    // The sources must exist already, while the output folder may be missing, as the Bakery
    // creates it.
    app.add_option("sources", source, "The assets folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", output, "The folder of baked content")->required();
    std::string contactSheet;
    app.add_option("--contact-sheet", contactSheet, "Also writes all toy icons, named, into this PNG");
    std::string spriteSheet;
    app.add_option("--sprite-sheet", spriteSheet, "Also writes all sprites, named, into this PNG");
    std::string themeSheet;
    app.add_option("--theme-sheet", themeSheet, "Also writes every level theme's bottom and cells into this PNG");
    // Leaves main from inside the macro on bad arguments or a help request, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    try {
        bake::Bakery bakery(source, output);
        CopyTexts(bakery);
        BakeTextPictures(bakery);
        bake::AddToyJobs(bakery);
        bake::AddThemeJobs(bakery);
        bake::AddSoundJobs(bakery);
        bake::AddSpriteJobs(bakery);
        bake::AddVideoJobs(bakery);
        bake::BakeFonts(bakery);
        // Throws when a job fails, which skips the sheets. They follow the removal of stale files,
        // so a sheet placed in the output folder survives this run.
        bakery.Finish();
        if (!contactSheet.empty()) bake::WriteContactSheet(bakery, contactSheet);
        if (!spriteSheet.empty()) bake::WriteSpriteSheet(bakery, spriteSheet);
        if (!themeSheet.empty()) bake::WriteThemeSheet(bakery, themeSheet);
    } catch (const std::exception& error) {
        std::cerr << "tandu-bake: " << error.what() << '\n';
        return 1;
    }
}
