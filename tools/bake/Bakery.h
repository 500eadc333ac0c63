#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

using Path = std::filesystem::path;

/// Runs the jobs whose inputs have changed, side by side, and removes files that no job makes any more.
class Bakery {
public:
    /// One unit of work. `make` throws to fail the bake.
    struct Job {
        /// Named in errors: usually the source file.
        std::string name;
        /// All that the outputs depend on, such as the source's text. The bake program itself is added.
        std::string inputs;
        /// Below the output folder. Their folders exist by the time `make` runs.
        std::vector<Path> outputs;
        std::function<void()> make;
    };

    Bakery(Path sourceFolder, Path outputFolder);

    Path Source(const Path& relative) const { return source_ / relative; }
    Path Output(const Path& relative) const { return output_ / relative; }
    /// The files below a source folder, sorted and relative to the source root. An empty extension takes all.
    std::vector<Path> List(const Path& folder, std::string_view extension = {}) const;

    void Add(Job job);
    /// Runs the jobs added so far, for a step that needs their outputs. Throws when one of them fails.
    void Flush();
    /// Flushes, then removes stale files.
    void Finish();

private:
    Path StampOf(const Job& job) const;

    Path source_;
    Path output_;
    std::string programHash_;
    std::vector<Job> waiting_;
    std::vector<Path> made_;
};

std::string ReadFile(const Path& path);
void WriteFile(const Path& path, std::string_view bytes);

}  // namespace bake
