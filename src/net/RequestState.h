#pragma once

#include <cstdint>

#include "net/RequestQueue.h"
#include "wire/Forward.h"

/// What the pages and the other clients may know of the game client's requests, without the client itself.
namespace Tolvenmark::RequestState {

using EEvtState = RequestQueue::EEvtState;

/// Of the last request of that id. It can change a frame before the reply's handler has run.
EEvtState GetEvtState(EEventID id);
/// True when such a request's failure makes the game read the account again, which the waiting page then awaits.
bool RereadsAfterFailure(EEventID id);
/// The login's code, which the chat and PvP servers check.
int16_t AuthCode();

}  // namespace Tolvenmark::RequestState
