#include "race/GoldMeasure.h"

void GoldMeasure::Add(int) { Unbuilt("GoldMeasure::Add"); }
