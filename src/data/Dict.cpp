/*
 * Runs the loading of a table group, spread over several frames if asked. Dict::LoadData goes
 * through the loaders in order and stops at the first that yields; the next call passes the
 * finished ones and resumes that loader at its next row. LoadTables does the same without
 * yielding, and texts are loaded separately.
 */
#include "data/Dict.h"

#include <fmt/core.h>

#include "data/DataLoader.h"
#include "data/StrReader.h"
#include "data/Strings.h"
#include "data/YieldTick.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"

namespace Tolvenmark {

namespace {

YieldTick yieldTick;  // one budget for all loaders, since they run one after another

// A new world counts its frames from the start again, so a count from the last one is no share of its first frame.
const OnWorldReset forgetTheShare([] { yieldTick = {}; });

}  // namespace

bool Dict::DataLoader::LoadData(const TableSource& source, bool mayYield) {
    if (finished) return true;
    // The table is kept between calls, so a resumed load does not read the file again.
    if (!table) table = StrReader::ReadTabTxt(source, fileName);
    for (size_t row = loadCount; row < table->RowCount(); ++row) {
        AddRow(TableRow(*table, row), Table::LineOf(row));
        // The count goes up before the yield check, so the next call starts with the following row
        // and adds none twice. An empty table skips the loop and with it the division.
        progress = static_cast<float>(++loadCount) / static_cast<float>(table->RowCount());
        if (mayYield && yieldTick.Check()) return false;
    }
    Finish(*table);
    table.reset();
    progress = 1;
    finished = true;
    return true;
}

void Dict::DataLoader::FailKey(const Table& table, const VDict& row, std::string_view problem) {
    const std::string column = table.Columns().empty() ? "" : table.Columns().front();
    throw TableError(table.Name(), row.line, column, fmt::format("the key {} {}", row.GetKey(), problem));
}

Dict::Dict(std::string name) : name(std::move(name)) {}

Dict::~Dict() = default;

bool Dict::LoadData(const TableSource& source) {
    for (const auto& loader : listLoader)
        if (!loader->LoadData(source, asyncLoad)) return false;
    return true;
}

void Dict::LoadTables(const TableSource& source) {
    for (const auto& loader : listLoader) loader->LoadData(source, /*mayYield*/ false);
}

bool Dict::LoadTexts(const std::string& path) {
    // Replaces the earlier texts at once, even if a file then fails to load.
    m_str = std::make_unique<Strings>();
    for (const std::string& fileName : listTextFileName) {
        if (m_str->LoadString(path, fileName)) continue;
        Log::Error("Cannot load the texts '{}'", fileName);
        return false;
    }
    return true;
}

// Each table weighs the same whatever its size: one finished and one half read give 0.75.
float Dict::GetProgress() const {
    float sum = 0;
    for (const auto& loader : listLoader) sum += loader->GetProgress();
    return sum / static_cast<float>(listLoader.size());
}

int32_t Dict::GetNumElement() const {
    int32_t sum = 0;
    for (const auto& loader : listLoader) sum += loader->GetDataCount();
    return sum;
}

size_t Dict::RandomIndex(size_t count) { return Random::Range(0, static_cast<int>(count)); }

}  // namespace Tolvenmark
