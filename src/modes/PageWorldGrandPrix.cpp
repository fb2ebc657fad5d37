#include "modes/PageWorldGrandPrix.h"

void PageWorldGrandPrix::SetRank(bool, bool) { Unbuilt("PageWorldGrandPrix::SetRank"); }

void PageWorldGrandPrix::SetReward() { Unbuilt("PageWorldGrandPrix::SetReward"); }
