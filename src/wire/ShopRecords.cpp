/*
 * Hands the fields of mail and shop pack records to a WireFields and turns a pack's five numbered
 * item slots into a list. Both product records share the slots through PackItemSlots and decide
 * for themselves where the slots fall among their own fields.
 */
#include "wire/ShopRecords.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void VPostMainInfo::Fields(WireFields& wire) {
    wire(m_nPostUID, m_strSenderNick, m_byPostTitle, m_strPostTitle, m_bRead, m_nRemainTime);
}

void VPostInfo::Fields(WireFields& wire) {
    VPostMainInfo::Fields(wire);
    wire(m_strPostContent, m_listItemInfo);
}

void VPackAdInfo::Fields(WireFields& wire) {
    wire(m_nPackUID, m_bShow, m_strTitle, m_strContent, m_dtStart, m_dtFinish, m_strImgURL, m_byBuyLimitCnt,
         m_sAccountLv, m_listProductIDReward);
}

void VPackFixInfo::Fields(WireFields& wire) { wire(m_sProductGroupID, m_listFixProductIDReward); }

void VPackAdProductInfo::Fields(WireFields& wire) {
    wire(m_nPackUID, m_byPackType, m_strProductID, m_nCashBlue);
    // The slots sit in the middle here, before the last two fields, so they cannot be written as a
    // leading base part.
    SlotFields(wire);
    wire(m_byBuyCnt, m_sAccountLv);
}

void VPackFixProductInfo::Fields(WireFields& wire) {
    wire(m_sProductGroupID, m_sProductNum, m_strProductID, m_byPurchaseCnt, m_nCashBlue);
    SlotFields(wire);
}

void PackItemSlots::SlotFields(WireFields& wire) {
    wire(m_byType1, m_sID1, m_nValue1);
    wire(m_byType2, m_sID2, m_nValue2);
    wire(m_byType3, m_sID3, m_nValue3);
    wire(m_byType4, m_sID4, m_nValue4);
    wire(m_byType5, m_sID5, m_nValue5);
}

RecordList<VItemInfo> PackItemSlots::Items() const {
    const VItemInfo slots[] = {{m_byType1, m_sID1, m_nValue1},
                               {m_byType2, m_sID2, m_nValue2},
                               {m_byType3, m_sID3, m_nValue3},
                               {m_byType4, m_sID4, m_nValue4},
                               {m_byType5, m_sID5, m_nValue5}};
    RecordList<VItemInfo> items;
    // Empty slots are skipped, so an index in the result is not a slot number: with only slots 1
    // and 3 filled, slot 3 becomes items[1]. The entries are copies, and changing them leaves the
    // slots alone.
    for (const VItemInfo& slot : slots)
        if (slot.m_eType() != EItemType::None) items.push_back(std::make_shared<VItemInfo>(slot));
    return items;
}

}  // namespace Tolvenmark
