#include "social/PageClanGrandPrix.h"

void PageClanGrandPrix::Set(bool, bool) { Unbuilt("PageClanGrandPrix::Set"); }
