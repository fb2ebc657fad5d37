// The steps that direct and watch the game's own web stand-in.

#include <fmt/format.h>

#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"
#include "standin/WebOrders.h"

namespace {

/// With `--connect`, the stand-ins that read the orders keep the profile named, not this one.
WebOrders Orders(const Playtest& play) { return WebOrders(play.serversProfile); }

void Order(Playtest& play, const Step& step) {
    try {
        Orders(play).Give(step.Word(0), step.TextFrom(1));
    } catch (const std::invalid_argument& error) {
        throw StepFailure(error.what());
    }
}

void ExpectFetched(Playtest& play, const Step& step) {
    const std::vector<std::string> fetched = Orders(play).FetchedPacks();
    const auto isExpected = [&](const std::string& pack) {
        return std::ranges::any_of(step.words, [&](const std::string& name) { return MatchesPattern(pack, name); });
    };
    const auto wasFetched = [&](const std::string& name) {
        return std::ranges::any_of(fetched, [&](const std::string& pack) { return MatchesPattern(pack, name); });
    };
    if (!std::ranges::all_of(fetched, isExpected) || !std::ranges::all_of(step.words, wasFetched))
        throw StepFailure(fmt::format("the packs fetched were [{}]", fmt::join(fetched, " ")));
    Orders(play).ForgetFetchedPacks();
}

const StepKind web("web ORDER [VALUE]", 1, StepKind::anyNumber, Order);
const StepKind expectFetched("expect-fetched [PACK...]", 0, StepKind::anyNumber, ExpectFetched);

}  // namespace
