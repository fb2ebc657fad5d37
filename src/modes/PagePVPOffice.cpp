#include "modes/PagePVPOffice.h"

void PagePVPOffice::OnStartMatchingACK() { Unbuilt("PagePVPOffice::OnStartMatchingACK"); }
