#pragma once

#include <span>
#include <utility>
#include <vector>

#include "wire/EEventID.h"
#include "wire/VError.h"
#include "wire/VEventBuff.h"

namespace Tolvenmark {

/// One message to or from a server: its kind, its result code and its body.
class VEvent {
public:
    explicit VEvent(EEventID eEventID = EEventID::eDefault, std::int32_t nUID = -1)
        : m_eEventID(eEventID), m_nUID(nUID) {}

    /// A message whose body is these fields, each with the width of its type.
    template <class... Field>
    static VEvent Of(EEventID eEventID, const Field&... fields) {
        VEvent event(eEventID);
        (event.m_vBuff.Put(fields), ...);
        return event;
    }

    VEventBuff& Write() { return m_vBuff; }
    VEventBuff& Write(VError eRet);
    VEventBuff& Read(bool bReset = false);
    bool IsOK() const { return m_eRetValue == VError::eFRET_OK; }

    EEventID m_eEventID;
    VError m_eRetValue = VError::eFRET_OK;
    VEventBuff m_vBuff;
    std::int32_t m_nUID;
    bool m_bReliable = true;  // otherwise a real-time client sends it as a datagram only
};

/// Which reply answers which request.
class VEventAck {
public:
    /// eDefault when nothing answers it.
    static EEventID GetAckID(EEventID eEventID);
    /// The game server's pairs among these ids, in their order: each request named `e<Name>_REQ` with the
    /// `e<Name>_ACK` that follows it, so that a new pair at the end of the range needs no other list.
    static std::vector<std::pair<EEventID, EEventID>> GameServerPairs(std::span<const EnumTable::Entry> ids);
};

}  // namespace Tolvenmark
