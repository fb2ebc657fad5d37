/*
 * Hands out a message's body for writing or reading, and finds the reply that answers a request.
 * The reply table is built in steps whose order matters: pairs found by name come first, then
 * exceptions are removed, then requests with a fixed rule are added.
 */
#include "wire/VEvent.h"

#include <string_view>
#include <unordered_map>

namespace Tolvenmark {
namespace {

using enum EEventID;

// Each of these is paired with the id one above it, without a check of names, so its reply has to
// stay directly behind it in the enumeration.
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

// Two game-server requests whose place would pair them stay out of the table.
constexpr EEventID unpairedRequests[] = {eCarProtectChange_REQ, eChatVoiceGet_REQ};

constexpr std::string_view requestEnd = "_REQ", replyEnd = "_ACK";

// For the end "_REQ", "eFoo_REQ" gives "eFoo". A name with another end gives an empty view.
std::string_view Stem(std::string_view name, std::string_view end) {
    return name.ends_with(end) ? name.substr(0, name.size() - end.size()) : std::string_view();
}

std::unordered_map<EEventID, EEventID> PairEvents() {
    std::unordered_map<EEventID, EEventID> pairs;
    for (const auto [request, reply] : VEventAck::GameServerPairs(EnumTableOf<EEventID>().Entries()))
        pairs[request] = reply;
    // This has to follow the scan, which would put them back. Lookups of them then give eDefault.
    for (EEventID id : unpairedRequests) pairs.erase(id);
    for (EEventID id : realTimeRequests) pairs[id] = After(id, 1);
    // Both share the plain chat reply, which the scan cannot find because the stems differ.
    for (EEventID id : {eCHS_Chat_Link_REQ, eCHS_ChatClan_Link_REQ}) pairs[id] = eCHS_Chat_ACK;
    return pairs;
}

}  // namespace

// The body is not cleared, so new values go behind those already in it.
VEventBuff& VEvent::Write(VError eRet) {
    m_eRetValue = eRet;
    return m_vBuff;
}

// Without a reset, reading goes on where the last read stopped.
VEventBuff& VEvent::Read(bool bReset) {
    if (bReset) m_vBuff.ResetReadIdx();
    return m_vBuff;
}

std::vector<std::pair<EEventID, EEventID>> VEventAck::GameServerPairs(std::span<const EnumTable::Entry> ids) {
    std::vector<std::pair<EEventID, EEventID>> pairs;
    for (size_t at = 1; at < ids.size(); ++at) {
        const EnumTable::Entry &request = ids[at - 1], &reply = ids[at];
        const bool gameServer = request.value >= 0 && request.value < ToInt(eEIT_USER_DELETE_NOT);
        const std::string_view stem = Stem(request.name, requestEnd);
        // Ids 10 and 11 named eFoo_REQ and eFoo_ACK pair up; with 10 and 12 they do not. The test
        // for an empty stem is needed because two names with neither end would have equal, empty
        // stems.
        if (gameServer && reply.value == request.value + 1 && !stem.empty() && Stem(reply.name, replyEnd) == stem)
            pairs.emplace_back(static_cast<EEventID>(request.value), static_cast<EEventID>(reply.value));
    }
    return pairs;
}

EEventID VEventAck::GetAckID(EEventID eEventID) {
    // Built once, at the first call, and not changed afterwards, so later lookups need no lock.
    static const auto m_dicEventPair = PairEvents();
    const auto pair = m_dicEventPair.find(eEventID);
    return pair == m_dicEventPair.end() ? eDefault : pair->second;
}

}  // namespace Tolvenmark
