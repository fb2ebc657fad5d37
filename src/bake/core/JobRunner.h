#pragma once

#include "bake/Bake.h"
#include "bake/core/Catalog.h"

/// In the output folder: what only this clone's next bake needs.
constexpr std::string_view bakeStateFolder = "state";

/// When the running program was linked.
std::filesystem::file_time_type ProgramTime();

/// Plans every step, stage by stage, and runs the jobs whose results are not cached. Stops after a stage with faults.
Catalog RunJobs(const BakeOptions& options, BakeReport& report);
