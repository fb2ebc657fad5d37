/*
 * Answers no for a null hook, testing it at each call.
 */
#include "ui/ScreenHooks.h"

bool Screens::ChatOpen() { return screenHooks.chatOpen && screenHooks.chatOpen(); }

bool Screens::ContentAlarmShowing() { return screenHooks.contentAlarmShowing && screenHooks.contentAlarmShowing(); }
