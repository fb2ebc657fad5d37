#include "lobby/CarEntry.h"

void CarEntry::SetSlotCoverColor(Color) { Unbuilt("CarEntry::SetSlotCoverColor"); }
