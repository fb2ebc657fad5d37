#include "wire/VEvent.h"

#include <unordered_map>

namespace Tolvenmark {
namespace {

using enum EEventID;

constexpr EEventID realTimeRequests[] = {ePVP_Login_REQ,
                                         ePVP_Normal_MatchStart_REQ,
                                         ePVP_Normal_ChangeCar_REQ,
                                         ePVP_Normal_Finish_REQ,
                                         ePVP_Normal_CodeMatchStart_REQ,
                                         ePVP_Tag_MatchStart_REQ,
                                         ePVP_Tag_ChangeCar_REQ,
                                         ePVP_Tag_Finish_REQ,
                                         ePVP_Tag_CodeMatchStart_REQ,
                                         eCHS_Login_REQ,
                                         eCHS_Chat_REQ,
                                         eCHS_ChatClan_REQ,
                                         eCHS_ClanJoin_REQ,
                                         eCHS_ClanJoinAccept_REQ,
                                         eCHS_ClanWithdrawal_REQ,
                                         eCHS_ClanKick_REQ,
                                         eCHS_ClanDisperse_REQ,
                                         eCHS_ChatChannelChange_REQ,
                                         eCHS_ChatOperNotice_REQ,
                                         eCHS_ClanChatReadUpdate_REQ,
                                         eCHS_UserNotice_REQ,
                                         eCHS_UserNotice_MaxUID_REQ,
                                         eCHS_ClanBattle_Match_Apply_REQ,
                                         eCHS_ClanBattle_Match_Cancel_REQ,
                                         eCHS_ClanBattle_Match_Auto_REQ};

EEventID After(EEventID id, int steps) { return static_cast<EEventID>(static_cast<int>(id) + steps); }

std::unordered_map<EEventID, EEventID> PairEvents() {
    std::unordered_map<EEventID, EEventID> pairs;
    for (EEventID id = eAccountLogin_REQ; id <= eClanBattleList_REQ; id = After(id, 2)) pairs[id] = After(id, 1);
    for (EEventID id : {eCarProtectChange_REQ, eChatVoiceGet_REQ, eStartUDP_NOT}) pairs.erase(id);
    for (EEventID id : realTimeRequests) pairs[id] = After(id, 1);
    for (EEventID id : {eCHS_Chat_Link_REQ, eCHS_ChatClan_Link_REQ}) pairs[id] = eCHS_Chat_ACK;
    return pairs;
}

}  // namespace

VEventBuff& VEvent::Write(VError eRet) {
    m_eRetValue = eRet;
    return m_vBuff;
}

VEventBuff& VEvent::Read(bool bReset) {
    if (bReset) m_vBuff.ResetReadIdx();
    return m_vBuff;
}

EEventID VEventAck::GetAckID(EEventID eEventID) {
    static const auto m_dicEventPair = PairEvents();
    const auto pair = m_dicEventPair.find(eEventID);
    return pair == m_dicEventPair.end() ? eDefault : pair->second;
}

}  // namespace Tolvenmark
