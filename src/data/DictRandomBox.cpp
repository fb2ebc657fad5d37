/*
 * Loads the random boxes and the pulls that open them, and lists the pulls that one shop shelf
 * offers. A shelf's name leads to a fixed list of pull types, and the number of each type is the
 * Index of its row in the pull table, so the enum and the table must agree.
 */
#include "data/DictRandomBox.h"

#include "data/DataLoader.h"

namespace Tolvenmark {
namespace {

// The order here is the order in which GetPullList returns the offers. Names must match exactly,
// case included; an unknown one gives an empty list.
std::vector<EPullType> PullsOnShelf(std::string_view shelf) {
    using enum EPullType;
    if (shelf == "Car") return {PullCar_Gold, PullCar_GoldTen, PullCar_Blue, PullCar_BlueTen};
    if (shelf == "Part") return {PullPart_Blue, PullPart_BlueTen};
    if (shelf == "RacerChip") return {PullRacerChip_Blue, PullRacerChip_BlueTen};
    if (shelf == "PvPPoint") return {PullRacerChip_PvPPoint, PullCar_PvPPoint};
    return {};
}

}  // namespace

void VDictRandomBoxEltInfo::GetData(const TableRow& row) {
    row.GetData("Prob", m_fProb);
    row.GetItemType("ItemType", m_byItemType);
    row.GetData("ItemID", m_sItemID);
    row.GetData("ItemMinCount", m_nItemMinValue);
    row.GetData("ItemMaxCount", m_nItemMaxValue);
    row.GetData("Notice", m_bNotice);
}

void VDictRandomBoxInfo::GetData(const TableRow& row) {
    VDictGroup::GetData(row);
    row.GetData("ID", m_sID);
    row.GetData("ProbSumIgnore", m_bProbSumIgnore);
}

void VDictPullInfo::GetData(const TableRow& row) {
    row.GetData("Index", m_byIdx);
    row.GetDataStrID("Desc", m_strDesc);
    row.GetData(m_vPriceInfo, "Price");
    row.GetData(m_listRandomBoxCountInfo, 1);
}

// Adds up the boxes of all entries in one pull: counts of 10 and 1 give 11.
int32_t VDictPullInfo::TotalPullCount() const {
    int32_t total = 0;
    for (const VRandomBoxCountInfo& boxes : m_listRandomBoxCountInfo) total += boxes.m_nCount;
    return total;
}

DictRandomBox::DictRandomBox() : Dict("DictRandomBox") {
    AddData("xls.RandomBox", m_dicRandomBox);
    AddData("xls.Pull", m_dicPull);
}

const VDictRandomBoxInfo* DictRandomBox::GetRandomBoxInfo(int16_t sID) const { return GetInfo(m_dicRandomBox, sID); }

const VDictPullInfo* DictRandomBox::GetPullInfo(uint8_t byIdx) const { return GetInfo(m_dicPull, byIdx); }

RowList<VDictPullInfo> DictRandomBox::GetPullList(std::string_view pullType) const {
    RowList<VDictPullInfo> pulls;
    // A type without a row in the pull table is left out, so the list can be shorter than the
    // shelf's.
    for (const EPullType type : PullsOnShelf(pullType))
        if (const VDictPullInfo* pull = GetPullInfo(type)) pulls.push_back(pull);
    return pulls;
}

}  // namespace Tolvenmark
