#include "bake/BakeStep.h"
#include "bake/tables/TableCheck.h"
#include "data/Strings.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

using namespace Tolvenmark;

namespace {

constexpr const char* folder = "content/tables";

void EmitTable(BakeJob& job) { job.EmitText("xls." + job.SourceStem(), job.ReadFile(job.Source())); }

std::string BakedText(const std::string& name) { return AssetLibrary::ReadBytes(TextAsset::Kind, name).value_or(""); }

void CheckTables() {
    Strings texts;
    texts.AddString("", BakedText("text.English"));
    const auto hasText = [&](std::string_view key) { return texts.Has(key); };
    const auto hasPicture = [](std::string_view name) { return AssetLibrary::Has(Texture::Kind, name); };
    for (const TableError& fault : TableCheck::Run(BakedText, hasText, hasPicture)) {
        const std::string column = fault.column.empty() ? "" : fault.column + ": ";
        Log::Error("{}:{}: {}{}", TableFile(folder, fault.table).string(), fault.line, column, fault.problem);
    }
}

const RegisterBakeStep step({.name = "tables",
                             .code = {"src/bake/tables/TableStep.cpp"},
                             .plan = [](BakePlan& plan) { plan.AddForEach(folder, ".tsv", EmitTable); },
                             .check = CheckTables});

}  // namespace
