#include "lobby/ContentCar.h"

#include "engine/core/Log.h"

int64_t ContentCar::GetCurSelectedCarUID() {
    Unbuilt("ContentCar::GetCurSelectedCarUID");
    return -1;
}
