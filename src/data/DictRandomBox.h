#pragma once

#include "data/Dict.h"
#include "data/TableEnums.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

struct VDictRandomBoxEltInfo : VDict {
    int32_t GetKey() const override { return -1; }
    void GetData(const TableRow& row) override;

    float m_fProb = 0;
    uint8_t m_byItemType = 0;
    int16_t m_sItemID = 0;
    int32_t m_nItemMinValue = 0;
    int32_t m_nItemMaxValue = 0;
    bool m_bNotice = false;  // a win is announced to everyone
};

struct VDictRandomBoxInfo : VDictGroup<VDictRandomBoxEltInfo> {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;
    std::vector<VDictRandomBoxEltInfo>& GetGroup() override { return m_listEltInfo; }

    int16_t m_sID = 0;
    bool m_bProbSumIgnore = false;  // each entry is drawn on its own, so the chances need not add up to 1
    std::vector<VDictRandomBoxEltInfo> m_listEltInfo;
};

/// A shop offer that opens random boxes.
struct VDictPullInfo : VDict {
    int32_t GetKey() const override { return m_byIdx; }
    void GetData(const TableRow& row) override;
    EPullType m_ePullType() const { return static_cast<EPullType>(m_byIdx); }
    int32_t TotalPullCount() const;

    uint8_t m_byIdx = 0;
    stringLoc m_strDesc;
    VItemInfo m_vPriceInfo;
    std::vector<VRandomBoxCountInfo> m_listRandomBoxCountInfo;
};

/// Random boxes and the pulls that open them. The server does the drawing.
class DictRandomBox : public Dict {
public:
    DictRandomBox();

    const VDictRandomBoxInfo* GetRandomBoxInfo(int16_t sID) const;
    const VDictPullInfo* GetPullInfo(uint8_t byIdx) const;
    const VDictPullInfo* GetPullInfo(EPullType type) const { return GetPullInfo(static_cast<uint8_t>(type)); }
    /// The offers of one shop shelf: "Car", "Part", "RacerChip" or "PvPPoint".
    RowList<VDictPullInfo> GetPullList(std::string_view pullType) const;

    KeyedRows<int16_t, VDictRandomBoxInfo> m_dicRandomBox;
    KeyedRows<uint8_t, VDictPullInfo> m_dicPull;
};

}  // namespace Tolvenmark
