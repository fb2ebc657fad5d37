#include "fx/Laps.h"

void Laps::SetLaps(int) { Unbuilt("Laps::SetLaps"); }
