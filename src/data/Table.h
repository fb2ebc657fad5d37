#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tolvenmark {

/// Answers the text of a design table by its asset name ("xls.Car"); the empty text for one that does not exist.
using TableSource = std::function<std::string(const std::string& name)>;

/// The file that holds a table's source: "xls.Car" is Car.tsv.
std::filesystem::path TableFile(const std::filesystem::path& folder, std::string_view name);

/// Reads tables from their source files.
TableSource TableFolder(std::filesystem::path folder);

/// A fault in a design table. The message names the table, the line and, where there is one, the column.
struct TableError : std::runtime_error {
    TableError(std::string table, int line, std::string column, std::string problem);

    std::string table;
    int line;  // from 1, the header
    std::string column;
    std::string problem;
};

/// Tab-separated text cut into cells. There is no quoting and no trimming: a cell is what stands between two tabs.
class Table {
public:
    Table() = default;
    /// Throws TableError for a line with too few cells, or for data under a repeated column name.
    Table(std::string name, std::string text);

    const std::string& Name() const { return name; }
    const std::vector<std::string>& Columns() const { return columns; }
    size_t RowCount() const { return rowCount; }
    static int LineOf(size_t row) { return static_cast<int>(row) + 2; }

    /// The position of a column, or -1.
    int Find(std::string_view column) const;
    /// The position of a column that must be there; throws TableError naming it when the header lacks it.
    int Require(std::string_view column) const;
    std::string_view Cell(size_t row, int column) const;

private:
    struct Span {
        size_t start, length;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    void ReadHeader(std::string_view line);
    void ReadRow(std::string_view line);

    std::string name;
    std::string text;
    std::vector<std::string> columns;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> positions;
    std::string repeatedColumn;
    std::vector<Span> cells;
    size_t rowCount = 0;
};

}  // namespace Tolvenmark
