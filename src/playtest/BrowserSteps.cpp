// The address that the game last showed in the browser, which a desktop only logs.

#include "engine/core/Device.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

std::string& LastAddress() {
    static std::string address;
    return address;
}

/// From here on remembers each address that the game opens, and still opens it as before.
void WatchBrowser(Playtest&, const Step&) {
    auto previous = Device::Current().browser;
    Device::Current().browser = [previous](const std::string& address, Device::Verdict verdict) {
        LastAddress() = address;
        previous ? previous(address, std::move(verdict)) : verdict(true);
    };
}

void ExpectBrowsed(Playtest& play, const Step& step) {
    play.Retry([&] {
        if (!MatchesPattern(LastAddress(), step.Word(0)))
            throw StepFailure(LastAddress().empty() ? "nothing was opened" : "it opened " + LastAddress());
    });
}

const StepKind watchBrowser("watch-browser", 0, 0, WatchBrowser);
const StepKind expectBrowsed("expect-browsed ADDRESS", 1, 1, ExpectBrowsed);

}  // namespace
