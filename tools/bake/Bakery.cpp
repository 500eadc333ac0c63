/*
 * Runs only the jobs that need it and clears leftovers from the output folder. Add derives a stamp
 * file's name from the program, the job's name, its inputs and its outputs, and skips the job if
 * the stamp and all outputs exist. Other jobs wait for Flush, which shares them among threads and
 * writes a stamp after each success. Finish flushes and then deletes all files that no added job
 * has claimed.
 */
#include "bake/Bakery.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace bake {
namespace {

namespace fs = std::filesystem;

const Path kStampFolder = ".stamps";

std::string Hash(std::string_view bytes) {
    return std::to_string(std::hash<std::string_view>{}(bytes));
}

}  // namespace

Bakery::Bakery(Path sourceFolder, Path outputFolder)
    : source_(std::move(sourceFolder)),
      output_(std::move(outputFolder)),
      programHash_(Hash(ReadFile("/proc/self/exe"))) {
    // Stale files are removed from the output folder, so it must be one that a bake has made.
    if (fs::exists(output_) && !fs::is_empty(output_) && !fs::exists(output_ / kStampFolder)) {
        throw std::runtime_error(output_.string() + " holds files that are not baked content");
    }
    // The stamp folder also marks the output folder as baked, which lets the next run accept it
    // although it is no longer empty.
    fs::create_directories(output_ / kStampFolder);
}

std::vector<Path> Bakery::List(const Path& folder, std::string_view extension) const {
    std::vector<Path> files;
    if (!fs::is_directory(Source(folder))) return files;
    for (const auto& entry : fs::recursive_directory_iterator(Source(folder))) {
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
            files.push_back(entry.path().lexically_relative(source_));
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the jobs in the same order from run
    // to run.
    std::ranges::sort(files);
    return files;
}

Path Bakery::StampOf(const Job& job) const {
    std::string identity = programHash_ + job.name + job.inputs;
    for (const Path& output : job.outputs) identity += output.string();
    return kStampFolder / Hash(identity);
}

void Bakery::Add(Job job) {
    const Path stamp = StampOf(job);
    // Claimed before the check for skipping, or Finish would delete the outputs of jobs that are
    // up to date.
    made_.push_back(stamp);
    made_.insert(made_.end(), job.outputs.begin(), job.outputs.end());
    const auto exists = [this](const Path& file) { return fs::exists(Output(file)); };
    if (exists(stamp) && std::ranges::all_of(job.outputs, exists)) return;
    for (const Path& output : job.outputs) fs::create_directories(Output(output).parent_path());
    waiting_.push_back(std::move(job));
}

void Bakery::Flush() {
    // Takes the jobs out first, so a second Flush does not repeat them, even after this one
    // throws.
    const std::vector<Job> jobs = std::exchange(waiting_, {});
    std::atomic<std::size_t> next = 0;
    std::mutex errorsMutex;
    std::string errors;
    const auto work = [&] {
        // The atomic counter gives each index to one worker. With three jobs, a worker that draws
        // 3 stops.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].make();
                // Written only after make has returned, so a failed job has no stamp and is tried
                // again in the next bake.
                WriteFile(Output(StampOf(jobs[i])), "");
            } catch (const std::exception& error) {
                const std::lock_guard lock(errorsMutex);
                errors += (errors.empty() ? "" : "\n") + jobs[i].name + ": " + error.what();
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        // The core count may be reported as 0, and one worker is then started. Leaving this block
        // joins the threads, so errors can be read below without the lock.
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) workers.emplace_back(work);
    }
    if (errors.empty()) return;
    // Outputs of these jobs may have been overwritten, so no earlier stamp can vouch for them.
    for (const Job& job : jobs) {
        // A job with a stamp has succeeded and keeps its outputs, even if others failed.
        if (fs::exists(Output(StampOf(job)))) continue;
        for (const Path& output : job.outputs) fs::remove(Output(output));
    }
    throw std::runtime_error(errors);
}

void Bakery::Finish() {
    Flush();
    const std::set<Path> wanted(made_.begin(), made_.end());
    std::vector<Path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(output_)) {
        if (!entry.is_directory() && !wanted.contains(entry.path().lexically_relative(output_))) {
            stale.push_back(entry.path());
        }
    }
    // Deleted only after the walk, so that the folder does not change under the iterator.
    for (const Path& file : stale) fs::remove(file);
}

std::string ReadFile(const Path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const Path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, because a buffered write may fail only when it reaches the disk,
    // for instance when that is full.
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace bake
