#include "modes/PagePVPReady.h"

void PagePVPReady::OnChangeCarACK(int64_t) { Unbuilt("PagePVPReady::OnChangeCarACK"); }

void PagePVPReady::OnChangeTagCarACK(const Tolvenmark::RecordList<Tolvenmark::VCarInfo>&) {
    Unbuilt("PagePVPReady::OnChangeTagCarACK");
}
