#include "bake/Bake.h"

#include "bake/core/ContentCheck.h"
#include "bake/core/JobRunner.h"
#include "bake/core/PackWriter.h"
#include "engine/core/Files.h"

namespace fs = std::filesystem;

namespace {

/// Lets a bake see that the last one started from the same assets and program, and that its output is still there.
class OutputStamp {
public:
    OutputStamp(fs::path outputFolder, const Catalog& catalog)
        : output(std::move(outputFolder)),
          inputs(catalog.Hash() + std::to_string(ProgramTime().time_since_epoch().count())) {}

    bool IsCurrent() const { return Files::Read(File()) == Text(); }
    void Save() const { Files::WriteAtomically(File(), Text()); }

private:
    fs::path File() const { return output / bakeStateFolder / "stamp"; }
    std::string Text() const { return inputs + '\n' + DescribePackFiles(output); }

    fs::path output;
    std::string inputs;
};

}  // namespace

BakeReport Bake(const BakeOptions& options) {
    BakeReport report;
    const Catalog catalog = RunJobs(options, report);
    report.assets = static_cast<int>(catalog.Entries().size());
    const OutputStamp stamp(options.output, catalog);
    if (!report.faults.empty() || stamp.IsCurrent()) return report;

    const References references = CheckContent(catalog, options, report.faults);
    if (!report.faults.empty()) return report;

    report.packsWritten = WritePacks(LayOutPacks(catalog, references), options.output, options.workers, report.faults);
    if (report.faults.empty()) stamp.Save();
    return report;
}
