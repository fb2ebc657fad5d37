/*
 * Reserving a page here only reports the call through Unbuilt.
 */
#include "ui/PageMain.h"

#include "engine/core/Log.h"

void PageMain::ReservePage(const std::string&) { Unbuilt("PageMain::ReservePage"); }
