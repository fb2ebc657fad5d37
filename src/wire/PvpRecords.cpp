/*
 * Hands the fields of each PvP record to a WireFields in a fixed order, those of the base class
 * first, and picks the class of a room member from a single flag. FlagOf and Create must stay
 * mirror images, or a member would be rebuilt as the other kind.
 */
#include "wire/PvpRecords.h"

#include <typeinfo>
#include "wire/WireFields.h"

namespace Tolvenmark {

void VPVPUserInfo::Fields(WireFields& wire) {
    wire(m_nRoomUID, m_nHostID, m_nAccountUID, m_sDBIdx, m_strNick, m_sLv, m_sPVPChangeLv, m_nPVPPoint, m_strProfile,
         m_strNationCode, m_listPart, m_dicAffinityLv);
}

void VNPVPUserInfo::Fields(WireFields& wire) {
    VPVPUserInfo::Fields(wire);
    wire(m_vCarInfo);
}

void VTPVPUserInfo::Fields(WireFields& wire) {
    VPVPUserInfo::Fields(wire);
    wire(m_listCarInfo);
}

void VPVPRoom::Fields(WireFields& wire) {
    wire(m_eState, m_sPVPLv, m_dCountdown, m_sRemainTime, m_sTrackID, m_byTrackDiff, m_nAdminID, m_bCodeMatch,
         m_strCodeMatch, m_listUser);
}

void VNPVPClientResult::Fields(WireFields& wire) { wire(m_nHostID, m_fRecord, m_nGetNPVPPoint); }

void VNPVPResult::Fields(WireFields& wire) {
    VNPVPClientResult::Fields(wire);
    wire(m_nAccountUID, m_sDBIdx, m_fChangePVPLv, m_sLv);
}

// Compares the exact dynamic type, so a class derived from VNPVPUserInfo would answer false.
bool ListKind<VPVPUserInfo>::FlagOf(const VPVPUserInfo& member) { return typeid(member) == typeid(VNPVPUserInfo); }

std::shared_ptr<VPVPUserInfo> ListKind<VPVPUserInfo>::Create(bool flag) {
    if (flag) return std::make_shared<VNPVPUserInfo>();
    return std::make_shared<VTPVPUserInfo>();
}

}  // namespace Tolvenmark
