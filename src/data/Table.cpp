/*
 * Cuts a table's text into cells once, when the table is built, and answers lookups from that. The
 * header line fixes the columns; each later line adds one span per column to a single list, row
 * after row. Spans are offsets into the table's own text, so they still hold when a Table is
 * copied or moved.
 */
#include "data/Table.h"

#include <fmt/core.h>

#include "engine/core/Files.h"

namespace Tolvenmark {
namespace {

constexpr std::string_view assetPrefix = "xls.";

/// Removes the text up to the next separator, and the separator, from `rest`.
std::string_view TakeUntil(std::string_view& rest, char separator) {
    const size_t end = rest.find(separator);
    const std::string_view taken = rest.substr(0, end);
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    return taken;
}

std::string_view TakeLine(std::string_view& rest) {
    std::string_view line = TakeUntil(rest, '\n');
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::string Describe(const std::string& table, int line, const std::string& column, const std::string& problem) {
    if (column.empty()) return fmt::format("{}, line {}: {}", table, line, problem);
    return fmt::format("{}, line {}, column {}: {}", table, line, column, problem);
}

}  // namespace

std::filesystem::path TableFile(const std::filesystem::path& folder, std::string_view name) {
    if (name.starts_with(assetPrefix)) name.remove_prefix(assetPrefix.size());
    return folder / fmt::format("{}.tsv", name);
}

// The source owns its copy of the folder. A missing file reads as an empty text, which makes a
// table without columns or rows.
TableSource TableFolder(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& name) {
        return Files::Read(TableFile(folder, name)).value_or("");
    };
}

// The base class is initialised first, so Describe reads the arguments before they are moved from.
TableError::TableError(std::string table, int line, std::string column, std::string problem)
    : runtime_error(Describe(table, line, column, problem)),
      table(std::move(table)),
      line(line),
      column(std::move(column)),
      problem(std::move(problem)) {}

Table::Table(std::string tableName, std::string tableText) : name(std::move(tableName)), text(std::move(tableText)) {
    // Views the member, since `tableText` has been moved from. A final line break adds no row.
    std::string_view rest = text;
    ReadHeader(TakeLine(rest));
    while (!rest.empty()) ReadRow(TakeLine(rest));
}

void Table::ReadHeader(std::string_view line) {
    // An empty name ends the header, so columns behind it are not read.
    for (auto column = TakeUntil(line, '\t'); !column.empty(); column = TakeUntil(line, '\t')) {
        const bool isNew = positions.emplace(column, static_cast<int>(columns.size())).second;
        // A repeat is just remembered here; ReadRow throws for it, so a table without data rows
        // may have one.
        if (!isNew && repeatedColumn.empty()) repeatedColumn = column;
        columns.emplace_back(column);
    }
}

void Table::ReadRow(std::string_view line) {
    if (!repeatedColumn.empty()) throw TableError(name, 1, repeatedColumn, "two columns have this name");

    // With the columns ID, Name and Note, a line of "1", tab, "Car" throws for Note, while one
    // more tab gives an empty Note. Cells beyond the last column are ignored.
    const char* const end = line.data() + line.size();
    bool atEnd = false;
    for (const std::string& column : columns) {
        if (atEnd) throw TableError(name, LineOf(rowCount), column, "the line ends before this column");
        const std::string_view cell = TakeUntil(line, '\t');
        cells.push_back({static_cast<size_t>(cell.data() - text.data()), cell.size()});
        atEnd = cell.data() + cell.size() == end;
    }
    ++rowCount;
}

int Table::Find(std::string_view column) const {
    const auto found = positions.find(column);
    return found == positions.end() ? -1 : found->second;
}

int Table::Require(std::string_view column) const {
    const int position = Find(column);
    if (position < 0) throw TableError(name, 1, std::string(column), "the column is missing");
    return position;
}

// Row 1, column 2 of a table with three columns is cell 5. The column must be a position in the
// header, not the -1 of Find, and the view lasts no longer than the table.
std::string_view Table::Cell(size_t row, int column) const {
    const Span span = cells[row * columns.size() + column];
    return std::string_view(text).substr(span.start, span.length);
}

}  // namespace Tolvenmark
