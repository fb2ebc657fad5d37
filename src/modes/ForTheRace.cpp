// What the race asks of the car choice, the result page and the PvP waiting room.

#include "modes/PageRaceResult.h"
#include "modes/PageSelectCar.h"
#include "modes/UIPvpWaitMini.h"
#include "race/RaceScreenHooks.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"
#include "wire/ItemRecords.h"

namespace {

// The initializer runs while the program starts up and fills the hooks, so that their callers can
// reach these pages without knowing them.
const bool hooked = [] {
    RaceScreenHooks::startAgain = PageSelectCar::SendStartReq;
    RaceScreenHooks::showLocalResult = [](int rank, RaceScreenHooks::Car car, float recordSec) {
        // A local result brings no items, but SetNormal takes a list, so it gets the address of an
        // empty one that lives until the call is over.
        const Tolvenmark::VItemList nothing;
        if (const auto page = PageMgr::Add<PageRaceResult>())
            page->SetNormal(rank, std::move(car), recordSec, 0, &nothing, 0, 0);
    };
    RaceScreenHooks::showChaseResult = [](uint8_t stars, RaceScreenHooks::Car car, float recordSec) {
        if (const auto page = PageMgr::Add<PageRaceResult>()) page->SetPolice(stars, std::move(car), recordSec, {});
    };
    pageHooks.pvpWaiting = [] { return bool(UIPvpWaitMini::single); };
    pageHooks.closePvpWaiting = [] {
        // Destroys the whole object that holds the waiting display, not just the component;
        // without one there is nothing to do.
        if (UIPvpWaitMini::single) Destroy(UIPvpWaitMini::single->Owner());
    };
    return true;
}();

}  // namespace
