#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/Table.h"
#include "data/VDict.h"

class Strings;

namespace Tolvenmark {

/// Rows by key, in the order of the file. A row stays where it is for as long as its table lives.
template <class Key, class Row>
using KeyedRows = tsl::ordered_map<Key, Row>;

/// A selection of rows that some table owns.
template <class Row>
using RowList = std::vector<const Row*>;

/// Base of the table groups. A group registers its tables when it is built, is loaded once and is read-only after.
class Dict {
public:
    class DataLoader;

    /// Whether loading gives the frame back when its budget is used up.
    static inline bool asyncLoad = true;

    explicit Dict(std::string name);
    virtual ~Dict();

    /// Reads on for one frame's budget; true once every table is in. Throws TableError for a malformed table.
    bool LoadData(const TableSource& source);
    /// Reads every table at once.
    void LoadTables(const TableSource& source);
    /// Reads the group's own text files, kept in a folder beside `path`, into `m_str`.
    bool LoadTexts(const std::string& path);
    virtual void AfterLoadData() {}

    const std::string& Name() const { return name; }
    float GetProgress() const;
    int32_t GetNumElement() const;
    const std::vector<std::unique_ptr<DataLoader>>& Loaders() const { return listLoader; }

    template <class Key, class Row>
    static const Row* GetInfo(const tsl::ordered_map<Key, Row>& rows, std::type_identity_t<Key> key) {
        const auto found = rows.find(key);
        return found == rows.end() ? nullptr : &found->second;
    }

    /// Any one of the entries, or 0 or null when there is none.
    template <class List>
    static typename List::value_type GetRandomOne(const List& list) {
        return list.empty() ? typename List::value_type{} : list[RandomIndex(list.size())];
    }

    std::unique_ptr<Strings> m_str;

protected:
    // Defined in data/DataLoader.h, which only a group's own source file needs.
    template <class Row>
    void AddData(std::string fileName, std::vector<Row>& list);
    template <class Key, class Row>
    void AddData(std::string fileName, KeyedRows<Key, Row>& dictionary);
    void AddText(std::string fileName) { listTextFileName.push_back(std::move(fileName)); }

private:
    template <class Row>
    class DataLoaderForList;
    template <class Key, class Row>
    class DataLoaderForDictionary;

    static size_t RandomIndex(size_t count);

    std::string name;
    std::vector<std::unique_ptr<DataLoader>> listLoader;
    std::vector<std::string> listTextFileName;
};

}  // namespace Tolvenmark
