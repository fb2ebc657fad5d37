#include "bake/BakeStep.h"
#include "bake/tables/TableCheck.h"
#include "data/Strings.h"
#include "engine/assets/AssetLibrary.h"

using namespace Tolvenmark;

namespace {

const std::string folder = "content/tables";

void EmitTable(BakeJob& job) { job.EmitText("xls." + job.SourceStem(), job.ReadFile(job.Source())); }

void CheckTables(BakeJob& job) {
    Strings texts;
    texts.AddString("", AssetLibrary::ReadBytes(TextAsset::Kind, "text.English").value_or(""));

    const auto read = [&](const std::string& name) { return job.ReadFile(TableFile(folder, name)); };
    const auto hasText = [&](std::string_view key) { return texts.Has(key); };
    for (const TableError& fault : TableCheck::Run(read, hasText)) {
        const std::string message = fault.column.empty() ? fault.problem : fault.column + ": " + fault.problem;
        job.Error(TableFile(folder, fault.table).string(), fault.line, message);
    }
}

const RegisterBakeStep tables({.name = "tables",
                               .code = {"src/bake/tables/TableStep.cpp"},
                               .plan = [](BakePlan& plan) { plan.AddForEach(folder, ".tsv", EmitTable); }});

// A stage later, because it needs the baked texts.
const RegisterBakeStep check({.name = "table-check",
                              .stage = BakeStage::Models,
                              .code = {"src/bake/tables", "src/data"},
                              .plan = [](BakePlan& plan) { plan.Add(folder, CheckTables); }});

}  // namespace
