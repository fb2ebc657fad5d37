/*
 * Releases numbered events in sequence. m_nLastRecPackNum is the last number released, and the map
 * holds only numbers that lie beyond a gap.
 */
#include "wire/PacketOrder.h"

#include "engine/core/Log.h"

namespace Tolvenmark {
namespace {

std::string NameOf(const std::optional<VEvent>& event) {
    return EnumName(event ? event->m_eEventID : EEventID::eDefault);
}

}  // namespace

bool PacketOrder::IsDuplicate(std::int32_t number) const {
    return number >= 1 && (number <= m_nLastRecPackNum || m_dictWaitingEvt.contains(number));
}

std::vector<VEvent> PacketOrder::Accept(std::int32_t number, std::optional<VEvent> event) {
    std::vector<VEvent> due;
    // A duplicate and a full waiting list both return nothing and change nothing; HasRoomFor tells
    // them apart beforehand.
    if (IsDuplicate(number) || !HasRoomFor(number)) return due;
    if (MustWait(number)) {
        Log::Info("OnLastPacketChecker WaitingList Insert : {} | {} | {}", number, m_nLastRecPackNum, NameOf(event));
        m_dictWaitingEvt.emplace(number, std::move(event));
        return due;
    }
    if (event) due.push_back(std::move(*event));
    if (number < 1) return due;

    m_nLastRecPackNum = number;
    // If 4 was last and 6 and 7 are waiting, the arrival of 5 returns 5, 6 and 7. An entry without
    // an event still moves the number on.
    while (auto next = m_dictWaitingEvt.extract(m_nLastRecPackNum + 1)) {
        m_nLastRecPackNum = next.key();
        Log::Info("OnLastPacketChecker WaitingList Start : {} | {}", next.key(), NameOf(next.mapped()));
        if (next.mapped()) due.push_back(std::move(*next.mapped()));
    }
    return due;
}

}  // namespace Tolvenmark
