#include "race/Racer.h"

#include "engine/core/Log.h"

int64_t Racer::GetCarUID() const {
    Unbuilt("Racer::GetCarUID");
    return -1;
}
