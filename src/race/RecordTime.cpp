#include "race/RecordTime.h"

void RecordTime::AddLapTime(int) { Unbuilt("RecordTime::AddLapTime"); }
