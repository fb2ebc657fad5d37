#include "bake/tables/TableCheck.h"

#include "data/DataLoader.h"
#include "data/DictMgr.h"
#include "data/StrReader.h"
#include "data/VDictStaticInfo.h"
#include "wire/MissionRecords.h"

using namespace Tolvenmark;

namespace {

/// A column, or a numbered family of columns, that holds keys of another table.
struct Reference {
    const char* table;
    std::string_view column;
    const char* target;
    bool optional = false;  // 0 or less stands for none
};

constexpr Reference references[] = {
    {"xls.Car", "Grade", "xls.CarGrade"},
    {"xls.Car", "DefaultColorID", "xls.CarColor", true},
    {"xls.Car", "CarPartTimeID", "xls.CarPartTime", true},
    {"xls.Pull", "RandomBoxID", "xls.RandomBox", true},
    {"xls.GrandPrix_Lv", "RandomBoxID_", "xls.RandomBox"},
    {"xls.WGP", "TrackID", "xls.Track"},
    {"xls.CGPLv", "OpenLimitClanLv", "xls.ClanLv"},
    {"xls.ClanShop", "LimitClanLv", "xls.ClanLv"},
    {"xls.Track", "ReqLevel", "xls.Account"},
    {"xls.CarPartTime", "NpcID", "xls.Npc"},
    {"xls.SupportPolice", "TrackID", "xls.Track"},
    {"xls.SupportPolice", "CarID", "xls.Car"},
    {"xls.SupportPolice", "NpcID", "xls.Npc"},
    {"xls.Tutorial", "PrevID", "xls.Tutorial", true},
    {"xls.Talks", "PrevID", "xls.Talks", true},
    {"xls.Talks", "NpcID", "xls.Npc"},
    {"xls.AffinityReward", "ID", "xls.Npc"},
    {"xls.AffinityReward", "StoryTalkID", "xls.Talks", true},
    {"xls.AffinityPresentValue", "PresentID", "xls.AffinityPresent"},
    {"xls.AffinityPresentValue", "WorthCondition", "xls.Npc"},
    {"xls.AffinityMission", "TrackID", "xls.Track"},
    {"xls.AffinityMission", "Weather", "xls.TrackDiff"},
    {"xls.AffinityMission", "Npc", "xls.Npc", true},
    {"xls.AffinityMission", "CarID", "xls.Car", true},
    {"xls.AffinityMission", "OtherCarID", "xls.Car", true},
    {"xls.AffinityMission", "OtherCarColorID", "xls.CarColor", true},
    {"xls.AffinityBehaviorReward", "NpcID", "xls.Npc", true},
};

/// A column that refers to another table only where the column beside it has a certain value.
struct ConditionalReference {
    const char* table;
    std::string_view when;
    int is;
    std::string_view column;
    const char* target;
};

std::vector<ConditionalReference> ConditionalReferences() {
    std::vector<ConditionalReference> list = {{"xls.AffinityReward", "UnlockType", 1, "UnlockID", "xls.Tutorial"},
                                              {"xls.AffinityReward", "UnlockType", 2, "UnlockID", "xls.Talks"}};
    for (const char* table : {"xls.MissionWeekly", "xls.Achieve", "xls.AchieveClan", "xls.Event"}) {
        for (const auto type : {EMissionType::RaceTrackClearCnt, EMissionType::RaceTrackRank1ClearCnt})
            list.push_back({table, "MissionType", ToInt(type), "Condition1", "xls.Track"});
        for (const auto type : {EMissionType::CarGradeGet, EMissionType::CarEvolutionGradeGet})
            list.push_back({table, "MissionType", ToInt(type), "Condition1", "xls.CarGrade"});
    }
    return list;
}

/// The table that the id of this kind of item is a key of.
const char* CatalogueOf(EItemType type) {
    switch (type) {
        case EItemType::Car: return "xls.Car";
        case EItemType::Part: return "xls.Part";
        case EItemType::RacerChip: return "xls.RacerChip";
        case EItemType::AffinityPresent: return "xls.AffinityPresent";
        case EItemType::Affinity: return "xls.Npc";
        case EItemType::CarGroupByGrade: return "xls.CarGrade";
        case EItemType::PartGroupByLevel: return "xls.PartLevel";
        case EItemType::RacerChipGroupByLevel: return "xls.RacerChipLevel";
        case EItemType::RandomBox: return "xls.RandomBox";
        default: return nullptr;
    }
}

std::string_view WithoutNumber(std::string_view column) {
    return column.substr(0, column.find_last_not_of("0123456789") + 1);
}

int NumberAt(const Table& table, size_t row, std::string_view column) {
    int32_t number = 0;
    TableRow(table, row).GetData(column, number);
    return number;
}

}  // namespace

std::vector<TableError> TableCheck::Run(const TableSource& source, Exists hasText, Exists hasPicture) {
    TableCheck check(std::move(hasText), std::move(hasPicture));
    try {
        DictMgr registry(source);
        registry.LoadTables();
        check.ReadTables(registry, source);
        check.CheckSettings();
        check.CheckColumns(registry);
        if (!check.faults.empty()) return check.faults;  // the checks below would only trip over the same faults

        check.CheckReferences();
        check.CheckFixedRows();
        check.CheckRanges();
        check.CheckCars(registry);
        check.CheckTracks(registry);
        check.CheckRewards(registry);
        check.CheckProducts(registry);
        check.CheckTalks(registry);
    } catch (const TableError& error) {
        check.faults.push_back(error);
    }
    return check.faults;
}

void TableCheck::Report(const std::string& table, int line, std::string_view column, std::string problem) {
    faults.emplace_back(table, line, std::string(column), std::move(problem));
}

void TableCheck::ReadTables(const DictMgr& registry, const TableSource& source) {
    tables[VDictStaticInfo::fileName] = StrReader::ReadTabTxt(source, VDictStaticInfo::fileName);
    for (const auto& group : registry.Groups())
        for (const auto& loader : group->Loaders())
            tables[loader->FileName()] = StrReader::ReadTabTxt(source, loader->FileName());
}

void TableCheck::CheckSettings() {
    const Table& table = tables.at(VDictStaticInfo::fileName);
    TableSchema expected;
    VDictStaticInfo().GetData(TableRow::Sideways(table).Probe(expected));

    for (size_t row = 0; row < table.RowCount(); ++row) {
        const std::string key(table.Cell(row, table.Find("Type")));
        if (expected.erase(key) == 0) Report(table.Name(), Table::LineOf(row), key, "there is no such setting");
    }
    for (const auto& [key, kind] : expected) Report(table.Name(), 1, key, "the setting is missing");
    CheckCells(table, "Value", /*isTextKey*/ false);
}

void TableCheck::CheckColumns(const DictMgr& registry) {
    for (const auto& group : registry.Groups()) {
        for (const auto& loader : group->Loaders()) {
            const Table& table = tables.at(loader->FileName());
            const TableSchema schema = loader->Schema(table);
            for (const std::string& column : table.Columns())
                if (!schema.contains(column)) Report(table.Name(), 1, column, "nothing reads this column");

            for (const auto& [column, kind] : schema) {
                if (table.Find(column) < 0) {
                    Report(table.Name(), 1, column, "the column is missing");
                    continue;
                }
                // A talk's second parameter may be the name of an object instead of a text.
                const bool isFreeText = kind == ColumnKind::Text || column == "Param2";
                if (!isFreeText) CheckCells(table, column, kind == ColumnKind::TextKey);
                if (kind == ColumnKind::ItemType) CheckItems(table, column);
                if (column == "Icon") CheckIcons(table);
            }
        }
    }
}

void TableCheck::CheckCells(const Table& table, const std::string& column, bool isTextKey) {
    for (size_t row = 0; row < table.RowCount(); ++row) {
        const std::string_view cell = table.Cell(row, table.Find(column));
        if (cell.empty())
            Report(table.Name(), Table::LineOf(row), column, "the cell is empty");
        else if (isTextKey && !hasText(cell))
            Report(table.Name(), Table::LineOf(row), column, fmt::format("there is no text '{}'", cell));
    }
}

void TableCheck::CheckItems(const Table& table, const std::string& typeColumn) {
    constexpr std::string_view word = "Type";
    const std::string idColumn = std::string(typeColumn).replace(typeColumn.rfind(word), word.size(), "ID");
    for (size_t row = 0; row < table.RowCount(); ++row) {
        const auto type = static_cast<EItemType>(NumberAt(table, row, typeColumn));
        if (!IsNamed(type))
            Report(table.Name(), Table::LineOf(row), typeColumn, fmt::format("there is no item type {}", ToInt(type)));
        else if (const char* catalogue = CatalogueOf(type))
            CheckReference(table, row, idColumn, catalogue);
    }
}

void TableCheck::CheckIcons(const Table& table) {
    for (size_t row = 0; row < table.RowCount(); ++row) {
        const std::string picture = fmt::format("Icon{}", table.Cell(row, table.Find("Icon")));
        if (!hasPicture(picture))
            Report(table.Name(), Table::LineOf(row), "Icon", fmt::format("there is no picture '{}'", picture));
    }
}

void TableCheck::CheckReferences() {
    for (const Reference& reference : references) {
        const Table& table = tables.at(reference.table);
        for (const std::string& column : table.Columns()) {
            if (WithoutNumber(column) != reference.column) continue;
            for (size_t row = 0; row < table.RowCount(); ++row)
                if (!reference.optional || NumberAt(table, row, column) > 0)
                    CheckReference(table, row, column, reference.target);
        }
    }
    for (const ConditionalReference& reference : ConditionalReferences()) {
        const Table& table = tables.at(reference.table);
        for (size_t row = 0; row < table.RowCount(); ++row)
            if (NumberAt(table, row, reference.when) == reference.is)
                CheckReference(table, row, reference.column, reference.target);
    }
}

void TableCheck::CheckReference(const Table& table, size_t row, std::string_view column, const std::string& target) {
    const int key = NumberAt(table, row, column);
    if (!HasRow(target, key))
        Report(table.Name(), Table::LineOf(row), column, fmt::format("{} has no row {}", target, key));
}

bool TableCheck::HasRow(const std::string& name, int key) const {
    const Table& table = tables.at(name);
    for (size_t row = 0; row < table.RowCount(); ++row)
        if (NumberAt(table, row, table.Columns().front()) == key) return true;
    return false;
}
