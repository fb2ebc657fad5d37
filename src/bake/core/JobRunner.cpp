/*
 * Runs the bake's jobs stage by stage and adds what they make to the catalog. The steps of a stage
 * first plan their jobs; each job is then looked up in its store, and those without a result run
 * in worker processes. A running job notes each input it asks for, and these names, hashed with
 * their present contents, make the key of its result. A worker answers with that key alone, and
 * the parent fetches the result from the store. The next stage reads what the earlier ones added
 * to the catalog.
 */
#include "bake/core/JobRunner.h"

#include <fmt/format.h>

#include "bake/core/BakeInputs.h"
#include "bake/core/Workers.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Pack.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Part of each step's key, so a new number makes the results stored so far unreachable.
constexpr int cacheLayoutVersion = 1;

struct PlannedJob {
    std::string source;
    std::string key;
    const BakeStore* store;
    BakePlan::Work work;
};

// The job's key comes first, then each input's name and the hash of its present contents. Running
// a job and looking it up must build this text alike, names in the same order, or no result would
// be found again.
std::string ResultKey(const PlannedJob& job, const BakeStore::InputNames& names, BakeInputs& inputs) {
    std::string text = job.key;
    for (const std::string& name : names) text += name + inputs.Hash(name);
    return HashOf(text);
}

/// Gives a fault that names no place the job's source as one.
std::string Placed(const std::string& source, std::string_view fault) {
    return fault.starts_with("content/") ? std::string(fault) : fmt::format("{}: {}", source, fault);
}

class RunningJob : public BakeJob {
public:
    RunningJob(const PlannedJob& plannedJob, BakeInputs& bakeInputs) : planned(plannedJob), inputs(bakeInputs) {}

    /// Answers the key of the stored result, or throws every fault in one text.
    std::string Run() {
        // An error that is merely logged fails the job as well, even if its work returns normally.
        const Log::Tap errors([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) faults.push_back(Placed(Source(), text));
        });
        MountEarlierStages();
        try {
            planned.work(*this);
        } catch (const std::exception& error) {
            faults.push_back(Placed(Source(), error.what()));
        }
        // Thrown before anything is noted, so a failed job leaves no result to be found and runs
        // again in the next bake.
        if (!faults.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(faults, "\n")));
        const BakeStore::InputNames names(used.begin(), used.end());
        std::string resultKey = ResultKey(planned, names, inputs);
        // The result goes in before the note that leads to it. Another bake using the same store
        // can then not follow a fresh note to a result that is still to be written.
        planned.store->SaveResult(resultKey, made);
        planned.store->NoteInputs(planned.key, names);
        return resultKey;
    }

    const std::string& Source() const override { return planned.source; }

    std::string ReadFile(const std::string& path) override {
        // Noted before the read, so a work that catches the failure and goes on still depends on
        // this file.
        used.insert(BakeInputs::OfFile(path));
        if (!inputs.File(path)) throw std::runtime_error(fmt::format("cannot read {}", path));
        return *inputs.File(path);
    }

    std::vector<std::string> Files(const std::string& folder, const std::string& suffix) override {
        // The listing is an input of its own, besides the files that the job goes on to read.
        used.insert(BakeInputs::OfList(folder, suffix));
        return inputs.List(folder, suffix);
    }

    std::vector<std::string> AssetNames(const std::string& kind) override {
        used.insert(BakeInputs::OfAssetNames(kind));
        return inputs.Assets().Names(kind);
    }

    std::string ThemeText(const std::string& reference) override {
        used.insert(BakeInputs::OfThemeText(reference));
        return inputs.ThemeText(reference);
    }

    void Emit(BakedAsset asset) override {
        // Names end up in texts split by these characters. A tab, for one, parts the two keys of a
        // reference in the trial load.
        if (asset.name.empty() || asset.name.find_first_of(":\t\r\n") != std::string::npos)
            throw std::runtime_error(fmt::format("'{}' cannot be the name of an asset", asset.name));
        // The bytes go to the store at once, and the job keeps just their hash. A job that fails
        // later leaves these bytes behind without a result that names them.
        made.push_back({asset.kind, asset.name, asset.list, planned.store->SaveBytes(asset.bytes)});
    }

    void Error(std::string_view file, int line, std::string_view message) override {
        faults.push_back(SourceError(file, line, message).what());
    }

private:
    void MountEarlierStages() {
        AssetLibrary::UnmountAll();
        // The mounted view calls back into this job, so nothing may read through it once the job
        // is gone.
        AssetLibrary::Mount(
            inputs.Assets().AsPack([this](const std::string& entry) { used.insert(BakeInputs::OfAsset(entry)); }));
        used.clear();  // mounting reads every shader, which only matters to jobs that draw
    }

    const PlannedJob& planned;
    BakeInputs& inputs;
    // A sorted set, so the names reach the result key in the same order however the job asked for
    // them.
    std::set<std::string> used;
    std::vector<StoredAsset> made;
    std::vector<std::string> faults;
};

class JobRunner : BakePlan {
public:
    JobRunner(const BakeOptions& bakeOptions, BakeReport& bakeReport)
        : options(bakeOptions),
          report(bakeReport),
          sharedStore(options.cache),
          ownStore(options.output / bakeStateFolder / "cache"),
          inputs(options.root, catalog) {}

    Catalog Run() {
        sharedStore.Prune();
        ownStore.Prune();
        // The order matters: a job sees the assets of earlier stages but not those of its own,
        // which enter the catalog after the whole stage has run.
        for (const BakeStage stage : {BakeStage::Sources, BakeStage::Models, BakeStage::Worlds, BakeStage::Views}) {
            jobs.clear();
            for (const BakeStep& step : options.steps)
                if (step.stage == stage) Plan(step);
            RunPlanned();
            if (!report.faults.empty()) break;
        }
        return catalog;
    }

private:
    using Result = std::optional<std::vector<StoredAsset>>;

    std::vector<std::string> Files(const std::string& folder, const std::string& suffix) override {
        return inputs.List(folder, suffix);
    }

    void Add(std::string source, std::string variant, Work work) override {
        // The variant tells apart several jobs that one step plans for one source. The source's
        // contents are not in this key; they count once the job has read them. The step's key and
        // store must have been set by Plan beforehand.
        std::string key = HashOf(fmt::format("{}\n{}\n{}", stepKey, source, variant));
        jobs.push_back({std::move(source), std::move(key), stepStore, std::move(work)});
    }

    void Plan(const BakeStep& step) {
        const BakeInputs::CodeState code = inputs.Code(step.code);
        stepKey = fmt::format("{} {} {}", cacheLayoutVersion, step.name, code.hash);
        stepStore = &sharedStore;
        // A program older than its sources must not publish results in their name.
        if (code.newest > ProgramTime()) {
            stepStore = &ownStore;
            // The program's time joins the key, so results made by another build of the program
            // are not taken for this one's.
            stepKey += std::to_string(ProgramTime().time_since_epoch().count());
        }
        if (step.plan) step.plan(*this);
    }

    Result Cached(const PlannedJob& job) {
        // A job may have had different inputs on different runs, say one file at first and two
        // later. Each noted set is hashed as its inputs are now, and the first that leads to a
        // result wins. A job never run has no sets and counts as stale.
        for (const BakeStore::InputNames& names : job.store->EarlierInputs(job.key))
            if (Result result = job.store->FindResult(ResultKey(job, names, inputs))) return result;
        return {};
    }

    void RunPlanned() {
        std::vector<Result> results;
        std::vector<size_t> stale;
        for (const PlannedJob& job : jobs) {
            results.push_back(Cached(job));
            if (!results.back()) stale.push_back(results.size() - 1);
        }
        // Of four jobs with 1 and 3 stale, turn 0 runs job 1 and turn 1 runs job 3. The worker has
        // a copy of the parent's memory, so whatever the job changes there is lost; the result key
        // it returns is all that comes back.
        const std::vector<WorkerAnswer> answers = RunInWorkers(stale.size(), options.workers, [&](size_t turn) {
            const PlannedJob& job = jobs[stale[turn]];
            if (options.showProgress)
                options.showProgress(fmt::format("[{}/{}] {}", turn + 1, stale.size(), job.source));
            return RunningJob(job, inputs).Run();
        });
        for (size_t turn = 0; turn < stale.size(); ++turn)
            results[stale[turn]] = Collect(jobs[stale[turn]], answers[turn]);
        // Added in the order of planning, not of finishing, so the asset kept among duplicates is
        // the same in each bake.
        for (size_t index = 0; index < jobs.size(); ++index)
            for (const StoredAsset& asset : results[index].value_or(std::vector<StoredAsset>()))
                catalog.Add({asset, jobs[index].source}, report.faults);
        report.jobs += std::ssize(jobs);
        report.jobsRun += std::ssize(stale);
    }

    Result Collect(const PlannedJob& job, const WorkerAnswer& answer) {
        // A worker may end well and its result still not be found in the store, which is a fault
        // too.
        Result result = answer.failure.empty() ? job.store->FindResult(answer.text) : std::nullopt;
        if (!result)
            report.faults.insert(Placed(job.source, answer.failure.empty() ? "its result was lost" : answer.failure));
        return result;
    }

    const BakeOptions& options;
    BakeReport& report;
    BakeStore sharedStore;
    BakeStore ownStore;
    // Declared before the inputs, which are constructed with a reference to it.
    Catalog catalog;
    BakeInputs inputs;
    std::vector<PlannedJob> jobs;
    std::string stepKey;
    const BakeStore* stepStore = nullptr;
};

}  // namespace

// The link leads to the running program's own file, and the time read is that of the file.
fs::file_time_type ProgramTime() { return fs::last_write_time("/proc/self/exe"); }

Catalog RunJobs(const BakeOptions& options, BakeReport& report) { return JobRunner(options, report).Run(); }
