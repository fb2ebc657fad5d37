// The player's word to leave the race, from the kit's message box, ends any auto-repeat first; the waiting page's
// stop button ends one by itself.

#include "modes/AutoRepeater.h"
#include "race/PageRace.h"
#include "ui/PageHooks.h"

namespace {

const bool stops = (pageHooks.stopAutoRepeat = [] { AutoRepeater::Stop(); }, true);

const bool hooked = (pageHooks.leaveRace =
                         [] {
                             if (AutoRepeater::IsRunning()) AutoRepeater::Stop();
                             PageRace::ExitRace();
                         },
                     true);

}  // namespace
