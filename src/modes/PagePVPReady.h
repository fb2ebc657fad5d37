#pragma once

#include "ui/Page.h"
#include "wire/Forward.h"

/// The PvP room, between the choice of the track and the start.
class PagePVPReady : public Page {
public:
    void OnChangeCarACK(int64_t id);
    void OnChangeTagCarACK(const Tolvenmark::RecordList<Tolvenmark::VCarInfo>& listCarInfo);

    float remainSec = 0;
};
