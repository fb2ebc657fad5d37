// Lends the office's balloon of a newly opened content to the lobby's own alarms, which wait for it.

#include "service/UIEltOpenContentAlarm.h"
#include "ui/ScreenHooks.h"

namespace {

const bool hooked = (screenHooks.contentAlarmShowing = [] { return UIEltOpenContentAlarm::isBusy(); }, true);

}  // namespace
