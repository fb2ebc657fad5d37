#include "net/GameReplies.h"

namespace Tolvenmark {
namespace {

/// Made on first use, so that lists in other files may be made before or after this one.
std::vector<GameReplies::Entry>& Registered() {
    static std::vector<GameReplies::Entry> replies;
    return replies;
}

std::vector<GameRefusals::Entry>& RegisteredRefusals() {
    static std::vector<GameRefusals::Entry> refusals;
    return refusals;
}

}  // namespace

GameReplies::GameReplies(std::initializer_list<Entry> replies) {
    Registered().insert(Registered().end(), replies.begin(), replies.end());
}

const std::vector<GameReplies::Entry>& GameReplies::All() { return Registered(); }

GameRefusals::GameRefusals(std::initializer_list<Entry> refusals) {
    RegisteredRefusals().insert(RegisteredRefusals().end(), refusals.begin(), refusals.end());
}

const std::vector<GameRefusals::Entry>& GameRefusals::All() { return RegisteredRefusals(); }

}  // namespace Tolvenmark
