// What the kit's pages ask of the race and do to it.

#include "race/PageRace.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/UITutorialRace.h"
#include "ui/PageHooks.h"

namespace {

// Filled in during static initialisation. Except for raceRunning, the hooks that use Race::single
// do not test it, so ask raceRunning first. Pausing and resuming must give the same page name.
const bool hooked = [] {
    pageHooks.raceRunning = [] { return bool(Race::single); };
    pageHooks.pauseRace = [](const std::string& page) { Race::single->AddTimer(0, page); };
    pageHooks.resumeRace = [](const std::string& page) { Race::single->RemoveTimer(page); };
    pageHooks.raceIsLive = [] { return Race::single->curRaceInfo->isP2PRace(); };
    pageHooks.tutorialRace = [] { return bool(UITutorialRace::single); };
    pageHooks.raceNeedsClearedDepth = [] { return Race::single->NeedsClearedDepth(); };
    // Matches the exact type; a class derived from PageRace would not count.
    pageHooks.isRaceManager = [](const PageMgr& manager) { return typeid(manager) == typeid(PageRace); };
    return true;
}();

}  // namespace
