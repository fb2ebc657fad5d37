/*
 * Finds the handler registered for an event and runs it behind a catch, so that a handler that
 * throws a standard exception costs one logged event and a false result instead of unwinding the
 * caller's loop.
 */
#include "net/VEvtMapper.h"

#include "engine/core/Log.h"
#include "wire/VEvent.h"

namespace Tolvenmark {

const VEvtMapper::EvtFun* VEvtMapper::GetEvtHandler(EEventID id) const {
    const auto found = m_dicEvtMapper.find(id);
    return found == m_dicEvtMapper.end() ? nullptr : &found->second;
}

bool VEvtMapper::RunHandler(const EvtFun& handler, VEvent& event) {
    try {
        handler(event);
        return true;
    } catch (const WireError& error) {
        Log::Error("Dropped an unreadable {}: {}", EnumName(event.m_eEventID), error.what());
    } catch (const std::exception& error) {
        Log::Error("The handler of {} failed: {}", EnumName(event.m_eEventID), error.what());
    }
    return false;
}

}  // namespace Tolvenmark
