/*
 * Turns the cells of one table line into typed values and records. The readers of single cells go
 * through Read, which takes the cell from the line itself, from a setting's line in a sideways
 * table, or, in a probe, makes it up and notes the column. Records are read as several cells in
 * turn, and lists as numbered columns through ForEachNumber. A cell that does not convert ends in
 * Fail, which throws with the table, line and column.
 */
#include "data/TableRow.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/TextTools.h"
#include "data/VDict.h"
#include "wire/AffinityRecords.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {
namespace {

constexpr std::string_view settingName = "Type", settingValue = "Value";

// Setting the bit of ' ' turns an ASCII capital into its small letter: 'T' (0x54) becomes 't'
// (0x74). `lowerCase` must be in small letters already.
bool SameLetters(std::string_view text, std::string_view lowerCase) {
    return std::ranges::equal(text, lowerCase, [](char a, char b) { return (a | ' ') == b; });
}

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const std::optional<Number> parsed = TextTools::ToNumber<Number>(text);
    if (!parsed || !std::isfinite(*parsed)) return false;
    value = *parsed;
    return true;
}

template <class Number>
std::string Expected() {
    using Limits = std::numeric_limits<Number>;
    return Limits::is_integer ? fmt::format("a whole number from {} to {}", Limits::min(), Limits::max()) : "a number";
}

// "Reward", "Type" and 2 give RewardType2; index 0 gives RewardType.
std::string Numbered(std::string_view prefix, std::string_view name, int index) {
    std::string column(prefix);
    column += name;
    return index == 0 ? column : column + std::to_string(index);
}

// An empty cell ends the list like a missing column: 5, empty, 7 gives just 5. A null `terminator`
// lets -1 through as a value.
template <class Value>
void ReadValues(const TableRow& row, std::string_view name, std::vector<Value>& list, int startIndex,
                const Value* terminator) {
    row.ForEachNumber(name, startIndex, [&](int number) {
        Value value{};
        if (!row.GetData(fmt::format("{}{}", name, number), value)) return false;
        if (terminator && value == *terminator) return false;
        list.push_back(std::move(value));
        return true;
    });
}

// `prefix` is one name or nothing, which selects the GetData overload for the entry. An incomplete
// entry ends the list and is not added.
template <class Entry, class... Prefix>
void ReadEntries(const TableRow& row, std::string_view stem, std::vector<Entry>& list, int startIndex,
                 Prefix... prefix) {
    row.ForEachNumber(stem, startIndex, [&](int number) {
        Entry entry;
        if (!row.GetData(entry, prefix..., number)) return false;
        list.push_back(entry);
        return true;
    });
}

}  // namespace

TableRow TableRow::Sideways(const Table& table) {
    TableRow settings(table, 0);
    settings.sideways = true;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        // Looked up inside the loop, so a table without rows may lack both columns.
        const int nameColumn = table.Require(settingName);
        table.Require(settingValue);
        // The keys are views into the table's text, so the table must outlive the row.
        const std::string_view key = table.Cell(row, nameColumn);
        // The fault is raised on a plain row, so the error names the line of the second entry.
        if (!settings.settingRows.emplace(key, row).second)
            TableRow(table, row).Fail(settingName, fmt::format("'{}' is given twice", key));
    }
    return settings;
}

// Works on a copy, so the original still reads real cells; `target` must outlive the copy.
TableRow TableRow::Probe(TableSchema& target) const {
    TableRow probe = *this;
    probe.schema = &target;
    return probe;
}

void TableRow::Fail(std::string_view column, std::string problem) const {
    const auto setting = settingRows.find(column);
    const size_t faultyRow = setting == settingRows.end() ? row : setting->second;
    throw TableError(table.Name(), Table::LineOf(faultyRow), std::string(column), std::move(problem));
}

bool TableRow::Has(std::string_view name) const {
    return sideways ? settingRows.contains(name) : table.Find(name) >= 0;
}

bool TableRow::GetFieldVal(std::string_view name, std::string_view& cell) const {
    return Read(name, ColumnKind::Text, cell);
}

bool TableRow::Read(std::string_view name, ColumnKind kind, std::string_view& cell) const {
    // A probe answers before any look at the table. "True" serves as a flag and as text, and
    // emplace keeps the kind first noted for a column.
    if (schema) {
        schema->emplace(name, kind);
        cell = "True";
        return true;
    }
    if (!Has(name)) return false;
    // Has proved that the setting exists, and Sideways that the "Value" column does.
    const std::string_view found =
        sideways ? table.Cell(settingRows.at(name), table.Find(settingValue)) : table.Cell(row, table.Find(name));
    if (found.empty()) return false;
    cell = found;
    return true;
}

template <class Number>
bool TableRow::ReadNumber(std::string_view name, Number& value, ColumnKind kind) const {
    std::string_view cell;
    if (!Read(name, kind, cell)) return false;
    if (schema)
        value = static_cast<Number>(schema->size());  // positive and never the same twice, so no family ends early
    else if (!ParseNumber(cell, value))
        Fail(name, fmt::format("'{}' is not {}", cell, Expected<Number>()));
    return true;
}

bool TableRow::GetData(std::string_view name, uint8_t& value) const { return ReadNumber(name, value); }
bool TableRow::GetData(std::string_view name, int16_t& value) const { return ReadNumber(name, value); }
bool TableRow::GetData(std::string_view name, int32_t& value) const { return ReadNumber(name, value); }
bool TableRow::GetData(std::string_view name, int64_t& value) const { return ReadNumber(name, value); }
bool TableRow::GetData(std::string_view name, float& value) const { return ReadNumber(name, value); }

bool TableRow::GetItemType(std::string_view name, uint8_t& type) const {
    return ReadNumber(name, type, ColumnKind::ItemType);
}

bool TableRow::GetData(std::string_view name, bool& value) const {
    std::string_view cell;
    if (!Read(name, ColumnKind::Flag, cell)) return false;
    // Case does not matter, but the word does: a cell of "1" or "0" fails.
    const bool isTrue = SameLetters(Trimmed(cell), "true");
    if (!isTrue && !SameLetters(Trimmed(cell), "false"))
        Fail(name, fmt::format("'{}' is neither True nor False", cell));
    value = isTrue;
    return true;
}

bool TableRow::GetData(std::string_view name, std::string& value) const {
    std::string_view cell;
    if (!GetFieldVal(name, cell)) return false;
    value = cell;
    return true;
}

bool TableRow::GetDataStrID(std::string_view name, std::string& key) const {
    std::string_view cell;
    if (!Read(name, ColumnKind::TextKey, cell)) return false;
    key = cell;
    return true;
}

bool TableRow::GetDataStrID(std::string_view name, stringLoc& value) const { return GetDataStrID(name, value.m_strID); }

// The first member is tried even without a column, so `readMember` must answer false for that
// itself. Has asks the real table in a probe too, so a probe notes as many members as the table
// has columns for, and at least the first.
void TableRow::ForEachNumber(std::string_view stem, int startIndex, const std::function<bool(int)>& readMember) const {
    int number = startIndex;
    while (readMember(number) && Has(Numbered(stem, "", number + 1))) ++number;
}

void TableRow::GetData(std::string_view name, std::vector<int16_t>& list, int startIndex, bool includeNone) const {
    const int16_t none = -1;
    ReadValues(*this, name, list, startIndex, includeNone ? nullptr : &none);
}

void TableRow::GetData(std::string_view name, std::vector<std::string>& list, int startIndex, bool includeNone) const {
    // Compared as text, so "-1" ends the list and "-01" does not.
    const std::string none = "-1";
    ReadValues(*this, name, list, startIndex, includeNone ? nullptr : &none);
}

// Stops at the first cell that is missing or empty, with the earlier fields already written. Type
// 0 is tested last, so the ID and count beside it must still convert.
bool TableRow::GetData(VItemInfo& item, std::string_view prefix, int index) const {
    return GetItemType(Numbered(prefix, "Type", index), item.m_byType) &&
           GetData(Numbered(prefix, "ID", index), item.m_sID) &&
           GetData(Numbered(prefix, "Count", index), item.m_nValue) && item.m_byType != 0;
}

bool TableRow::GetData(VAffinityStepRequireInfo& requirement, std::string_view prefix, int index) const {
    return GetData(Numbered(prefix, "Type", index), requirement.m_byType) &&
           GetData(Numbered(prefix, "ID", index), requirement.m_sID) &&
           GetData(Numbered(prefix, "Count", index), requirement.m_nValue) && requirement.m_byType != 0;
}

// Appends to the list. With the prefix "Reward" it reads RewardType1, RewardID1 and RewardCount1,
// then goes on if there is a column RewardType2.
void TableRow::GetData(std::vector<VItemInfo>& list, std::string_view prefix, int startIndex) const {
    ReadEntries(*this, Numbered(prefix, "Type", 0), list, startIndex, prefix);
}

void TableRow::GetData(std::vector<VAffinityStepRequireInfo>& list, std::string_view prefix, int startIndex) const {
    ReadEntries(*this, Numbered(prefix, "Type", 0), list, startIndex, prefix);
}

bool TableRow::GetData(VCarAbility& ability, std::string_view prefix) const {
    return GetData(Numbered(prefix, "Speed", 0), ability.m_sSpeed) &&
           GetData(Numbered(prefix, "Accel", 0), ability.m_sAccel) &&
           GetData(Numbered(prefix, "Handle", 0), ability.m_sHandle) &&
           GetData(Numbered(prefix, "Power", 0), ability.m_sPower);
}

// RandomBoxID2 goes with the plain Count2. An ID of 0 or less is no entry and so ends a list.
bool TableRow::GetData(VRandomBoxCountInfo& boxes, int index) const {
    return GetData(Numbered("", "RandomBoxID", index), boxes.m_sRandomBoxID) &&
           GetData(Numbered("", "Count", index), boxes.m_nCount) && boxes.m_sRandomBoxID > 0;
}

void TableRow::GetData(std::vector<VRandomBoxCountInfo>& list, int startIndex) const {
    ReadEntries(*this, "RandomBoxID", list, startIndex);
}

}  // namespace Tolvenmark
