#include "race/PageRace.h"

void PageRace::ExitRace() { Unbuilt("PageRace::ExitRace"); }
