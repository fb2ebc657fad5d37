#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "data/Table.h"

namespace Tolvenmark {
class DictMgr;
struct VDictTalkGroup;
}  // namespace Tolvenmark

/// Finds what the game's loader lets through and then reads as 0: a misspelt or missing column, an empty number, a
/// text, picture or row that does not exist, and data that breaks what the code takes for granted.
class TableCheck {
public:
    using Exists = std::function<bool(std::string_view name)>;

    static std::vector<Tolvenmark::TableError> Run(const Tolvenmark::TableSource& source, Exists hasText,
                                                   Exists hasPicture);

private:
    TableCheck(Exists hasText, Exists hasPicture) : hasText(std::move(hasText)), hasPicture(std::move(hasPicture)) {}

    void Report(const std::string& table, int line, std::string_view column, std::string problem);

    // TableCheck.cpp: the shape of each table, and the links between them.
    void ReadTables(const Tolvenmark::DictMgr& registry, const Tolvenmark::TableSource& source);
    void CheckSettings();
    void CheckColumns(const Tolvenmark::DictMgr& registry);
    void CheckCells(const Tolvenmark::Table& table, const std::string& column, bool isTextKey);
    void CheckItems(const Tolvenmark::Table& table, const std::string& typeColumn);
    void CheckIcons(const Tolvenmark::Table& table);
    void CheckReferences();
    void CheckReference(const Tolvenmark::Table& table, size_t row, std::string_view column, const std::string& target);
    bool HasRow(const std::string& table, int key) const;

    // TableRules.cpp: what the code takes for granted.
    void CheckFixedRows();
    void CheckRanges();
    void CheckCars(const Tolvenmark::DictMgr& registry);
    void CheckTracks(const Tolvenmark::DictMgr& registry);
    void CheckRewards(const Tolvenmark::DictMgr& registry);
    void CheckProducts(const Tolvenmark::DictMgr& registry);
    void CheckTalks(const Tolvenmark::DictMgr& registry);
    void CheckTalkLines(const std::string& table, const Tolvenmark::VDictTalkGroup& group);

    Exists hasText;
    Exists hasPicture;
    std::map<std::string, Tolvenmark::Table> tables;
    std::vector<Tolvenmark::TableError> faults;
};
