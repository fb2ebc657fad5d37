#pragma once

#include <map>
#include <optional>
#include <vector>

#include "wire/VEvent.h"

namespace Tolvenmark {

/// Puts the numbered events of one real-time connection back in order. Each comes twice, over UDP and over TCP: the
/// first copy counts, and one that is ahead of a gap waits for the gap to fill.
class PacketOrder {
public:
    static constexpr std::size_t maxWaiting = 1024;

    bool IsDuplicate(std::int32_t number) const;
    /// False when the event would have to wait and the waiting list is full.
    bool HasRoomFor(std::int32_t number) const { return !MustWait(number) || m_dictWaitingEvt.size() < maxWaiting; }

    /// The events that are due now, in order. An unnumbered one is always due. Without an event the number is only
    /// used up, so that a lost body holds nothing back.
    std::vector<VEvent> Accept(std::int32_t number, std::optional<VEvent> event);

private:
    bool MustWait(std::int32_t number) const { return number > m_nLastRecPackNum + 1; }

    std::map<std::int64_t, std::optional<VEvent>> m_dictWaitingEvt;
    std::int64_t m_nLastRecPackNum = 0;
};

}  // namespace Tolvenmark
