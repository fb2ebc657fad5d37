#include "net/GameReplies.h"

namespace Tolvenmark {
namespace {

/// Made on first use, so that lists in other files may be made before or after this one.
std::vector<GameReplies::Entry>& Registered() {
    static std::vector<GameReplies::Entry> replies;
    return replies;
}

}  // namespace

GameReplies::GameReplies(std::initializer_list<Entry> replies) {
    Registered().insert(Registered().end(), replies.begin(), replies.end());
}

const std::vector<GameReplies::Entry>& GameReplies::All() { return Registered(); }

}  // namespace Tolvenmark
