#include "modes/PageSelectCar.h"

void PageSelectCar::SendStartReq(int16_t, int32_t) { Unbuilt("PageSelectCar::SendStartReq"); }
