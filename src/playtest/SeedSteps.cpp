// The step that seeds the player's account through the game stand-in.

#include "engine/core/Device.h"
#include "engine/platform/Application.h"
#include "playtest/Playtest.h"
#include "standin/SeedOrders.h"
#include "wire/AccountRecords.h"

namespace {

/// The desktop's guest id is the device's, so the order names the account that this profile logs in to as a guest.
void Seed(Playtest& play, const Step& step) {
    const SeedOrders orders(play.serversProfile);
    size_t number = 0;
    try {
        number = orders.Give(SeedOrders::Account(Tolvenmark::ELoginType::Guest, Device::UniqueId()), step.TextFrom(0));
    } catch (const std::exception& error) {
        throw StepFailure(error.what());
    }
    const BusyScope atRealSpeed;  // the stand-in answers on the wall's clock
    play.Retry([&] {
        if (!orders.Answer(number)) throw StepFailure("the stand-ins have not answered the order");
    });
    try {
        SeedOrders::Check(number, orders.Answer(number));
    } catch (const std::exception& error) {
        throw StepFailure(error.what());
    }
}

const StepKind seed("seed WHAT VALUE...", 1, StepKind::anyNumber, Seed);

}  // namespace
