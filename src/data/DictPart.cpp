/*
 * Loads the two kinds of car equipment, parts and racer chips, each with a table of items and a
 * table of levels. The chip row types add nothing to the part types, so the GetData methods here
 * read both kinds, and a lookup with `isPart` false returns a chip row through a pointer to its
 * base. A random id can be drawn from either kind.
 */
#include "data/DictPart.h"

#include <fmt/core.h>

#include "data/DataLoader.h"
#include "engine/core/Random.h"

namespace Tolvenmark {
namespace {

template <class Row>
int16_t AnyKey(const KeyedRows<int16_t, Row>& rows, RandomStream& random) {
    // An empty table returns before the draw, so the caller's generator does not advance.
    return rows.empty() ? 0 : rows.nth(random.Range(0, static_cast<int>(rows.size())))->first;
}

}  // namespace

void VDictPartInfo::GetData(const TableRow& row) {
    VDictSlot::GetData(row);
    row.GetData("Type", m_byType);
    row.ForEachNumber("BaseStatType", 1, [&](int number) {
        const std::string statColumn = fmt::format("BaseStatType{}", number);
        ECarBaseStatType stat = ECarBaseStatType::None;
        float value = 0;
        row.GetData(statColumn, stat);
        // The stat is tested first, so an empty one does not have its value column read. A stat
        // without a value is not stored either.
        if (stat == ECarBaseStatType::None || !row.GetData(fmt::format("Val{}", number), value)) return false;
        // emplace keeps the first value and reports the repeat, so a stat named in both
        // BaseStatType1 and BaseStatType2 is passed to Fail instead of silently losing its second
        // value.
        if (!m_dicBaseStat.emplace(stat, value).second) row.Fail(statColumn, "this stat is given twice");
        return true;
    });
}

void VDictPartLvInfo::GetData(const TableRow& row) {
    row.GetData("Level", m_sLevel);
    row.GetData("Value", m_fValue);
    row.GetData("LevelUpGold", m_nLvUpGold);
    row.GetData("SellGold", m_nSellGold);
}

DictPart::DictPart() : Dict("DictPart") {
    AddData("xls.Part", m_dicPart);
    AddData("xls.PartLevel", m_dicPartLv);
    AddData("xls.RacerChip", m_dicRacerChip);
    AddData("xls.RacerChipLevel", m_dicRacerChipLv);
}

const VDictPartInfo* DictPart::GetPartInfo(int16_t id, bool isPart) const {
    return isPart ? GetInfo(m_dicPart, id) : GetRacerChipInfo(id);
}

const VDictRacerChipInfo* DictPart::GetRacerChipInfo(int16_t id) const { return GetInfo(m_dicRacerChip, id); }

const VDictPartLvInfo* DictPart::GetPartLvInfo(int16_t level, bool isPart) const {
    return isPart ? GetInfo(m_dicPartLv, level) : GetRacerChipLvInfo(level);
}

const VDictRacerChipLvInfo* DictPart::GetRacerChipLvInfo(int16_t level) const {
    return GetInfo(m_dicRacerChipLv, level);
}

int16_t DictPart::GetPartKey(RandomStream& random) const { return AnyKey(m_dicPart, random); }

int16_t DictPart::GetRacerChipKey(RandomStream& random) const { return AnyKey(m_dicRacerChip, random); }

}  // namespace Tolvenmark
