#include "fx/CarTransparent.h"

void CarTransparent::SetAlpha(float) { Unbuilt("CarTransparent::SetAlpha"); }
