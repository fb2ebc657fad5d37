#pragma once

#include "ui/Page.h"

/// Chooses the car for a race, and asks the server to start it.
class PageSelectCar : public Page {
public:
    static void SendStartReq(int16_t trackID, int32_t diff);
};
