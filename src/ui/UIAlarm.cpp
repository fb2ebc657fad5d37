/*
 * Passes its name to `Unbuilt` and leaves both numbers unread.
 */
#include "ui/UIAlarm.h"

void UIAlarm::ShowPVPMatchingInfo(int16_t, int16_t) { Unbuilt("UIAlarm::ShowPVPMatchingInfo"); }
