#include "lobby/ContentCar.h"

#include "engine/core/Log.h"

int64_t ContentCar::GetCurSelectedCarUID() {
    Unbuilt("ContentCar::GetCurSelectedCarUID");
    return -1;
}

std::optional<EInvenType> ContentCar::GetCurSelectTab() {
    Unbuilt("ContentCar::GetCurSelectTab");
    return std::nullopt;
}
