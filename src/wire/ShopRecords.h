#pragma once

#include "wire/DateTime.h"
#include "wire/ItemRecords.h"

/// The kind of a post, which its `m_byPostTitle` holds.
enum class EPostType : std::uint8_t {
    eEvent = 1,
    eWorldGrandPrix,
    eClan,
    eGameMaster,
    eFBLinkage,
    eFBRecommendFriend,
    eCoupon,
    ePackage,
    eClanGrandPrix,
    eRace,
    eClanShopGift,
    eFixPackage,
    eClanBattle
};

namespace Tolvenmark {

/// A mail as the mailbox lists it.
struct VPostMainInfo : Record {
    std::int64_t m_nPostUID = -1;
    std::string m_strSenderNick;
    std::uint8_t m_byPostTitle = 0;  // picks the row of the mail table
    std::string m_strPostTitle;
    bool m_bRead = false;
    std::int32_t m_nRemainTime = 0;  // minutes

protected:
    void Fields(WireFields& wire) override;
};

/// An opened mail.
struct VPostInfo : VPostMainInfo {
    std::string m_strPostContent;
    RecordList<VItemInfo> m_listItemInfo;

protected:
    void Fields(WireFields& wire) override;
};

/// What a time-limited package's product mainly gives.
NAMED_ENUM(EChargePackType, std::uint8_t, eNone, eBluePack, eRacePack, eExpPack);

/// The five item slots of a package's product. A slot of type 0 is empty.
struct PackItemSlots {
    /// The slots that are filled, in order.
    RecordList<VItemInfo> Items() const;

    std::uint8_t m_byType1 = 0, m_byType2 = 0, m_byType3 = 0, m_byType4 = 0, m_byType5 = 0;
    std::int16_t m_sID1 = 0, m_sID2 = 0, m_sID3 = 0, m_sID4 = 0, m_sID5 = 0;
    std::int32_t m_nValue1 = 0, m_nValue2 = 0, m_nValue3 = 0, m_nValue4 = 0, m_nValue5 = 0;

protected:
    void SlotFields(WireFields& wire);
};

struct VPackAdProductInfo : Record, PackItemSlots {
    std::int32_t m_nPackUID = -1;
    std::uint8_t m_byPackType = 0;
    std::string m_strProductID;
    std::int32_t m_nCashBlue = 0;
    std::uint8_t m_byBuyCnt = 0;
    std::int16_t m_sAccountLv = 0;

    // Not sent.
    std::string m_strNick;

protected:
    void Fields(WireFields& wire) override;
};

/// An advertised package, on offer for a limited time.
struct VPackAdInfo : Record {
    std::int32_t m_nPackUID = -1;
    bool m_bShow = false;
    std::string m_strTitle;
    std::string m_strContent;
    DateTime m_dtStart = DateTime::Now();
    DateTime m_dtFinish = DateTime::Now();
    std::string m_strImgURL;
    std::uint8_t m_byBuyLimitCnt = 0;
    std::int16_t m_sAccountLv = 0;
    RecordList<VPackAdProductInfo> m_listProductIDReward;

protected:
    void Fields(WireFields& wire) override;
};

struct VPackFixProductInfo : Record, PackItemSlots {
    std::int16_t m_sProductGroupID = -1;
    std::int16_t m_sProductNum = 0;
    std::string m_strProductID;
    std::uint8_t m_byPurchaseCnt = 0;
    std::int32_t m_nCashBlue = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// A group of packages that is always on offer.
struct VPackFixInfo : Record {
    std::int16_t m_sProductGroupID = -1;
    RecordList<VPackFixProductInfo> m_listFixProductIDReward;

protected:
    void Fields(WireFields& wire) override;
};

}  // namespace Tolvenmark
