#include "modes/PageRank.h"

void PageRank::Set(int16_t, Tolvenmark::ETrackDifficulty, bool, bool) { Unbuilt("PageRank::Set"); }

int PageRank::GetStartRank() {
    Unbuilt("PageRank::GetStartRank");
    return 1;
}

bool PageRank::OpenLastState() {
    Unbuilt("PageRank::OpenLastState");
    return false;
}
