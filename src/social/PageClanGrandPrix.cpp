#include "social/PageClanGrandPrix.h"

#include "net/ClanRaceRequests.h"

using namespace Tolvenmark;

void PageClanGrandPrix::Open() { ClanRaceRequests::CGPList_REQ(); }

void PageClanGrandPrix::Set(bool, bool) { Unbuilt("PageClanGrandPrix::Set"); }

void PageClanGrandPrix::OnCreate() { Page::OnCreate(); }
void PageClanGrandPrix::OnBegin() { Page::OnBegin(); }
void PageClanGrandPrix::OnDispose() { Page::OnDispose(); }
