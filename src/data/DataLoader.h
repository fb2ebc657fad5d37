/*
 * Reads table files into typed rows and offers searches over the result. AddData makes one loader
 * per table, binds it to the group's vector or dictionary and appends it to listLoader, whose
 * order is the loading order. LoadData then passes each row to AddRow and calls Finish after the
 * last. A list receives its rows one by one, while a dictionary's rows are buffered and keyed in
 * Finish. Loaders keep plain pointers to their targets, so these must stay in place until loading
 * ends.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "data/Dict.h"
#include "data/TableRow.h"

namespace Tolvenmark {

/// Turns one table file into rows, a few at a time.
class Dict::DataLoader {
public:
    DataLoader(const Dict& dict, std::string fileName) : dict(dict), fileName(std::move(fileName)) {}
    virtual ~DataLoader() = default;

    /// True once the table is in; false when `mayYield` and the frame's budget ran out first.
    bool LoadData(const TableSource& source, bool mayYield);

    const std::string& FileName() const { return fileName; }
    float GetProgress() const { return progress; }
    int32_t GetDataCount() const { return loadCount; }

    /// The columns that this loader's rows would read from `table`.
    virtual TableSchema Schema(const Table& table) const = 0;

protected:
    virtual void AddRow(const TableRow& cells, int line) = 0;
    virtual void Finish(const Table&) {}

    /// Throws for a row whose key cannot be filed. Every table has its key in the first column.
    [[noreturn]] static void FailKey(const Table& table, const VDict& row, std::string_view problem);

    const Dict& dict;

private:
    std::string fileName;
    std::optional<Table> table;
    int32_t loadCount = 0;
    float progress = 0;
    bool finished = false;
};

template <class Row>
class Dict::DataLoaderForList : public DataLoader {
public:
    using DataLoader::DataLoader;

    void SetTarget(std::vector<Row>& list) { listData = &list; }

    TableSchema Schema(const Table& table) const override {
        TableSchema schema;
        // Runs GetData on a throwaway row with a probing reader, so the schema comes from the same
        // calls that read real rows and needs no separate list of columns.
        Row().GetData(TableRow(table, 0).Probe(schema));
        return schema;
    }

private:
    void AddRow(const TableRow& cells, int line) override {
        Row row;
        row.owner = &dict;
        // FailKey reports this line later, when the table's cells are no longer at hand for the
        // row.
        row.line = line;
        row.GetData(cells);
        listData->push_back(std::move(row));
    }

    std::vector<Row>* listData = nullptr;
};

/// Fills its dictionary only once the last row has been read.
template <class Key, class Row>
class Dict::DataLoaderForDictionary : public DataLoaderForList<Row> {
public:
    using DataLoaderForList<Row>::DataLoaderForList;

    void SetTarget(KeyedRows<Key, Row>& dictionary) {
        dicData = &dictionary;
        // The inherited AddRow now fills this object's own buffer, so the loader must not move;
        // AddData keeps it behind a unique_ptr.
        DataLoaderForList<Row>::SetTarget(rows);
    }

private:
    void Finish(const Table& table) override {
        for (const Row& row : std::exchange(rows, {})) {
            // Has to come before the cast: with an 8-bit unsigned key, 300 would turn into 44 and
            // land on another row.
            if (!std::in_range<Key>(row.GetKey())) this->FailKey(table, row, "is out of range");
            auto [holder, isNew] = dicData->insert({static_cast<Key>(row.GetKey()), row});
            // Group tables repeat a key on purpose. The first row creates the entry, and every
            // row, that first one included, is then added to it. In other tables a repeated key is
            // an error.
            if constexpr (Row::IsGroupType())
                holder.value().AddToGroup(row);
            else if (!isNew)
                this->FailKey(table, row, "is given twice");
        }
    }

    std::vector<Row> rows;
    KeyedRows<Key, Row>* dicData = nullptr;
};

template <class Row>
void Dict::AddData(std::string fileName, std::vector<Row>& list) {
    auto loader = std::make_unique<DataLoaderForList<Row>>(*this, std::move(fileName));
    loader->SetTarget(list);
    listLoader.push_back(std::move(loader));
}

template <class Key, class Row>
void Dict::AddData(std::string fileName, KeyedRows<Key, Row>& dictionary) {
    auto loader = std::make_unique<DataLoaderForDictionary<Key, Row>>(*this, std::move(fileName));
    loader->SetTarget(dictionary);
    listLoader.push_back(std::move(loader));
}

// The result points into `rows`, so it must not outlive them, and a vector must not grow while it
// is in use.
template <class Row, class Predicate>
RowList<Row> Select(const std::vector<Row>& rows, Predicate wanted) {
    RowList<Row> selected;
    for (const Row& row : rows)
        if (wanted(row)) selected.push_back(&row);
    return selected;
}

template <class Key, class Row, class Predicate>
RowList<Row> Select(const KeyedRows<Key, Row>& rows, Predicate wanted) {
    RowList<Row> selected;
    for (const auto& [key, row] : rows)
        if (wanted(row)) selected.push_back(&row);
    return selected;
}

// Null when nothing matches. The predicate runs on every row, even after the first match.
template <class Rows, class Predicate>
auto First(const Rows& rows, Predicate wanted) {
    const auto selected = Select(rows, wanted);
    return selected.empty() ? nullptr : selected.front();
}

/// 0 for an empty table.
template <class Key, class Row>
Key HighestKey(const KeyedRows<Key, Row>& rows) {
    // Starting from 0 means that negative keys never win.
    Key highest = 0;
    for (const auto& [key, row] : rows) highest = std::max(highest, key);
    return highest;
}

}  // namespace Tolvenmark
