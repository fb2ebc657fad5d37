#pragma once

#include "data/TableEnums.h"
#include "ui/Page.h"

/// The ranking of one track.
class PageRank : public Page {
public:
    void Set(int16_t trackID, Tolvenmark::ETrackDifficulty diff, bool isMajor, bool scrollToMe);
};
