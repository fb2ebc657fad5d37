/*
 * Lists the fields that chat messages, rooms and notices pass to the wire, each in one fixed
 * order. A room carries its users and messages as nested record lists.
 */
#include "wire/ChatRecords.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void VChatMsg::Fields(WireFields& wire) {
    wire(m_strNick, m_sAccountLv, m_strMsg, m_dTime, m_eType, m_nClanChatCnt, m_eContType, m_nLinkUID, m_strProfile,
         m_strNationCode);
}

void VChatRoomUserInfo::Fields(WireFields& wire) {
    wire(m_nAccountUID, m_sAccountLv, m_strNick, m_strProfile, m_strNationCode);
}

void VChatRoomInfo::Fields(WireFields& wire) {
    wire(m_nRoomUID, m_nAccountUID, m_listUser, m_listMsg, m_nRoomChatCnt, m_dLastMsgTime);
}

void VChatUserNoticeMsg::Fields(WireFields& wire) {
    wire(m_strNick, m_sAccountLv, m_strProfile, m_strContryCode, m_eSourceType, m_sSourceID, m_byRewardType,
         m_sRewardID, m_nRewardValue, m_dTime);
}

void VChatUserNoticeInfo::Fields(WireFields& wire) {
    // These five fields keep the order they have in the middle of VChatUserNoticeMsg.
    wire(m_eSourceType, m_sSourceID, m_byRewardType, m_sRewardID, m_nRewardValue);
}

// Copies the reward's type and id, and takes the amount from m_nPrevValue, so later changes to the
// reward do not show here.
VChatUserNoticeInfo::VChatUserNoticeInfo(VChatUserNoticeMsg::Type sourceType, std::int16_t sourceID,
                                         const VItemInfo& reward)
    : m_eSourceType(sourceType),
      m_sSourceID(sourceID),
      m_byRewardType(reward.m_byType),
      m_sRewardID(reward.m_sID),
      m_nRewardValue(reward.m_nPrevValue) {}

}  // namespace Tolvenmark
