#pragma once

#include <initializer_list>
#include <utility>
#include <variant>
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

/// What the client does when the server refuses a request of the topic, beyond showing the refusal's text, listed
/// beside its replies: `const GameRefusals shopRefusals{{eChargeBlueStart_ACK, CloseShopsWait}};`. An entry keyed by
/// a result code serves that refusal of any request. For a refused reply the client calls the entries of its id, and
/// then those of its code, each in the order in which the lists were made.
class GameRefusals {
public:
    using Handler = void (*)(VError code);
    struct Entry {
        std::variant<EEventID, VError> refused;
        Handler handler;
    };

    GameRefusals(std::initializer_list<Entry> refusals);

    static const std::vector<Entry>& All();
};

/// Off while a client other than the game's own applies a reply, as the load test's robots do: the screens that the
/// same program holds show nothing of it, and the game's client takes no login from it.
inline bool replyOfGameClient = true;

/// Calls what a screen filled in to show a reply, and nothing where no screen did.
template <class... Params, class... Args>
void ShowOnScreen(void (*shown)(Params...), Args&&... args) {
    if (shown && replyOfGameClient) shown(std::forward<Args>(args)...);
}

}  // namespace Tolvenmark
