#include "modes/PageItemList.h"

void PageItemList::AddGainItem(const Tolvenmark::VItemList&) { Unbuilt("PageItemList::AddGainItem"); }
