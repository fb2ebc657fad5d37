#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "wire/Forward.h"

namespace Tolvenmark {

/// The game server's replies of one topic and what the client does with each, listed at file scope in the topic's own
/// file: `const GameReplies garageReplies{{eCarSell_ACK, OnCarSell_ACK}, ...};`. The game client takes them all when it
/// is made, and runs a handler on the main thread, only for a reply whose result is `eFRET_OK`.
class GameReplies {
public:
    using Handler = void (*)(VEvent& reply);
    using Entry = std::pair<EEventID, Handler>;

    GameReplies(std::initializer_list<Entry> replies);

    /// Every list's replies, in the order in which the lists were made.
    static const std::vector<Entry>& All();
};

}  // namespace Tolvenmark
