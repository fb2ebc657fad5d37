#pragma once

#include "data/TableEnums.h"
#include "ui/Page.h"

/// The ranking of one track.
class PageRank : public Page {
public:
    static int GetStartRank();
    static bool OpenLastState();
    void Set(int16_t trackID, Tolvenmark::ETrackDifficulty diff, bool isMajor, bool scrollToMe);
};
