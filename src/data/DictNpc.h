#pragma once

#include "data/Dict.h"

namespace Tolvenmark {

/// A story character. The icon names the portrait.
struct VDictNpcInfo : VDictSlot {
    void GetData(const TableRow& row) override;

    uint8_t m_byAge = 0;
    stringLoc m_strNationality;
    stringLoc m_strAffiliation;
    stringLoc m_strDesc;
    stringLoc m_strFullName;
    float m_fSkeletonX = 0;
    float m_fSkeletonY = 0;
    float m_fSkeletonHeight = 0;
};

/// The cast of the story.
class DictNpc : public Dict {
public:
    DictNpc();

    const VDictNpcInfo* GetNpc(int16_t sID) const;
    std::vector<int16_t> GetNpcIDList(bool include_zero) const;

    KeyedRows<int16_t, VDictNpcInfo> m_dicNpcs;
};

}  // namespace Tolvenmark
