#pragma once

#include <cstdint>

#include "wire/Forward.h"

namespace StandIn {

/// With `VAULT_TRAFFIC` naming a folder, every request and event that a client sends and every answer and event that
/// it gets are written there, whole, in a file for each process: what real play says, from which the fuzz targets'
/// seeds are cut (tools/traffic-seeds). Without it, nothing is kept.
namespace Traffic {

/// One message as it crossed, and its whole body. `sender` is the account that a game request names, with its code, or
/// the real-time connection's number.
void Keep(bool fromClient, const Tolvenmark::VEvent& event, int32_t sender = -1, int16_t authCode = 0);

/// Numbers the real-time connections, from 1.
int32_t NextConnection();

}  // namespace Traffic
}  // namespace StandIn
