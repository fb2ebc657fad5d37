/*
 * Runs a bake from its jobs to the finished packs, and stops early when the stamp shows that
 * nothing has changed. Faults from the jobs, the content check and the writing gather in one
 * report, and any of them keeps the stamp from being saved, so the next bake does not take the
 * output for current.
 */
#include "bake/Bake.h"

#include "bake/core/ContentCheck.h"
#include "bake/core/JobRunner.h"
#include "bake/core/PackWriter.h"
#include "engine/assets/Content.h"
#include "engine/core/Files.h"

namespace fs = std::filesystem;

namespace {

/// Lets a bake see that the last one started from the same assets and program, and that its output is still there.
class OutputStamp {
public:
    OutputStamp(fs::path outputFolder, const Catalog& catalog)
        : output(std::move(outputFolder)),
          inputs(catalog.Hash() + std::to_string(ProgramTime().time_since_epoch().count())) {}

    // The text describes the pack files as they are now, so a change there makes the stamp stale,
    // just as a new catalog hash or program time does.
    bool IsCurrent() const { return Files::Read(File()) == Text(); }
    void Save() const { Files::WriteAtomically(File(), Text()); }

private:
    fs::path File() const { return output / bakeStateFolder / "stamp"; }
    std::string Text() const { return inputs + '\n' + DescribePackFiles(output); }

    fs::path output;
    std::string inputs;
};

}  // namespace

fs::path DefaultBakeCache() {
    // A variable that is set but empty counts as unset.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return fs::path(cache) / "cinder-vault/bake";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/cinder-vault/bake";
    return Content::Folder().parent_path() / "bake-cache";
}

BakeReport Bake(const BakeOptions& options) {
    BakeReport report;
    const Catalog catalog = RunJobs(options, report);
    report.assets = static_cast<int>(catalog.Entries().size());
    const OutputStamp stamp(options.output, catalog);
    if (!report.faults.empty() || stamp.IsCurrent()) return report;

    const References references = CheckContent(catalog, options, report.faults);
    if (!report.faults.empty()) return report;

    report.packsWritten = WritePacks(LayOutPacks(catalog, references), options.output, options.workers, report.faults);
    // Saved last, because its text describes the packs just written.
    if (report.faults.empty()) stamp.Save();
    return report;
}
