#include "modes/PageRankReward.h"

void PageRankReward::Set(bool) { Unbuilt("PageRankReward::Set"); }
