#include "modes/PageRank.h"

void PageRank::Set(int16_t, Tolvenmark::ETrackDifficulty, bool, bool) { Unbuilt("PageRank::Set"); }
