/*
 * Loads the nation table, refuses a code used twice, and turns a nation's code into the place of
 * its flag in one shared picture. Lookups by code find nothing until AfterLoadData has indexed the
 * rows.
 */
#include "data/DictNation.h"

#include "data/DataLoader.h"

namespace Tolvenmark {
namespace {

constexpr int neutralFlagID = 230;

}  // namespace

void VDictNationInfo::GetData(const TableRow& row) {
    row.GetData("ID", m_sID);
    row.GetData("Name", m_strName);
    row.GetData("Code", m_strCode);
}

DictNation::DictNation() : Dict("DictNation") { AddData("xls.Nation", m_dicNation); }

// The index holds pointers to the rows in m_dicNation, so that table must not change afterwards.
void DictNation::AfterLoadData() {
    for (const auto& [id, nation] : m_dicNation)
        if (!m_dicNationByCode.emplace(nation.m_strCode, &nation).second)
            throw TableError("xls.Nation", nation.line, "Code", "another nation has this code");
}

const VDictNationInfo* DictNation::GetNationInfo(const std::string& code) const {
    const auto* nation = GetInfo(m_dicNationByCode, code);
    return nation ? *nation : nullptr;
}

const VDictNationInfo* DictNation::GetNationInfo(int16_t id) const { return GetInfo(m_dicNation, id); }

// Cells count from the top left, while y is the flag's lower edge measured upwards. The neutral
// flag, 230, is cell 229: column 1, row 19, so x = 40/512 and y = 1 - 20 * 24/512 = 0.0625.
Rect DictNation::GetUVRect(const std::string& code) const {
    constexpr float width = float{NATION_FLAG_WIDTH} / TEXTURE_SIZE, height = float{NATION_FLAG_HEIGHT} / TEXTURE_SIZE;
    const VDictNationInfo* nation = GetNationInfo(code);
    const int cell = (nation ? nation->m_sID : neutralFlagID) - 1;
    const int column = cell % NATION_FLAG_COUNT_X, rowFromTop = cell / NATION_FLAG_COUNT_X;
    return {static_cast<float>(column) * width, 1 - static_cast<float>(rowFromTop + 1) * height, width, height};
}

}  // namespace Tolvenmark
