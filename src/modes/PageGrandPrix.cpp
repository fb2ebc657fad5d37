#include "modes/PageGrandPrix.h"

void PageGrandPrix::SetGrandPrixList() { Unbuilt("PageGrandPrix::SetGrandPrixList"); }

void PageGrandPrix::SetGrandPrixRewardList() { Unbuilt("PageGrandPrix::SetGrandPrixRewardList"); }
