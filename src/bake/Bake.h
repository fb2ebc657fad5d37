#pragma once

#include <filesystem>
#include <set>

#include "bake/BakeStep.h"

struct BakeOptions {
    std::filesystem::path root;    ///< Holds content/ and src/.
    std::filesystem::path output;  ///< See engine/assets/Content.h for what it gets.
    std::filesystem::path cache;   ///< May be shared with other clones.
    int workers = 1;
    std::vector<BakeStep> steps = BakeStep::All();
    std::function<void(const std::string&)> showProgress;
};

struct BakeReport {
    /// With any of these, the output is left as it was.
    std::set<std::string> faults;
    int jobs = 0;
    int jobsRun = 0;
    int assets = 0;
    int packsWritten = 0;
};

/// In the user's cache folder, where every clone finds it.
std::filesystem::path DefaultBakeCache();

/// Turns the content's sources into packs, doing only what earlier bakes have not.
BakeReport Bake(const BakeOptions& options);
