#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"
#include "wire/Forward.h"

namespace Tolvenmark {

class stringLoc;

enum class ColumnKind { Number, Flag, Text, TextKey, ItemType };

/// The columns that a row type reads, and what it takes each for.
using TableSchema = std::map<std::string, ColumnKind, std::less<>>;

/// One data line of a table, with the typed readers of its cells.
///
/// A reader answers false, and leaves its target alone, when the cell is missing or empty. It throws TableError
/// when the cell does not convert or does not fit.
class TableRow {
public:
    TableRow(const Table& table, size_t row) : table(table), row(row) {}

    /// The settings table read sideways: a "Type" cell is a column name and the "Value" beside it that column's cell.
    static TableRow Sideways(const Table& table);

    /// A row of made-up cells that notes in `schema` every column that is asked for, present or not.
    TableRow Probe(TableSchema& schema) const;

    bool GetFieldVal(std::string_view name, std::string_view& cell) const;
    bool GetData(std::string_view name, bool& value) const;
    bool GetData(std::string_view name, uint8_t& value) const;
    bool GetData(std::string_view name, int16_t& value) const;
    bool GetData(std::string_view name, int32_t& value) const;
    bool GetData(std::string_view name, int64_t& value) const;
    bool GetData(std::string_view name, float& value) const;
    bool GetData(std::string_view name, std::string& value) const;
    bool GetDataStrID(std::string_view name, stringLoc& value) const;
    bool GetDataStrID(std::string_view name, std::string& key) const;
    bool GetItemType(std::string_view name, uint8_t& type) const;

    template <class Enum>
        requires std::is_enum_v<Enum>
    bool GetData(std::string_view name, Enum& value) const {
        uint8_t number = 0;
        if (!GetData(name, number)) return false;
        value = static_cast<Enum>(number);
        return true;
    }

    /// The columns name1, name2...; a value of -1 ends the list unless `includeNone`.
    void GetData(std::string_view name, std::vector<int16_t>& list, int startIndex, bool includeNone) const;
    void GetData(std::string_view name, std::vector<std::string>& list, int startIndex, bool includeNone) const;

    /// The columns prefixType, prefixID and prefixCount, followed by the index unless that is 0. False for type 0.
    bool GetData(VItemInfo& item, std::string_view prefix, int index = 0) const;
    bool GetData(VAffinityStepRequireInfo& requirement, std::string_view prefix, int index = 0) const;
    void GetData(std::vector<VItemInfo>& list, std::string_view prefix, int startIndex = 1) const;
    void GetData(std::vector<VAffinityStepRequireInfo>& list, std::string_view prefix, int startIndex = 1) const;

    bool GetData(VCarAbility& ability, std::string_view prefix) const;
    bool GetData(VRandomBoxCountInfo& boxes, int index) const;
    void GetData(std::vector<VRandomBoxCountInfo>& list, int startIndex) const;

    /// Calls `readMember(number)` for the members of a column family until it answers false or the table has no
    /// column `stem` + number.
    void ForEachNumber(std::string_view stem, int startIndex, const std::function<bool(int)>& readMember) const;

    [[noreturn]] void Fail(std::string_view column, std::string problem) const;

private:
    bool Has(std::string_view name) const;
    bool Read(std::string_view name, ColumnKind kind, std::string_view& cell) const;
    template <class Number>
    bool ReadNumber(std::string_view name, Number& value, ColumnKind kind = ColumnKind::Number) const;

    const Table& table;
    size_t row;
    bool sideways = false;
    std::map<std::string_view, size_t> settingRows;
    TableSchema* schema = nullptr;
};

}  // namespace Tolvenmark
