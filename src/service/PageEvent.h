#pragma once

#include "ui/Page.h"

/// The running events.
class PageEvent : public Page {
public:
    static void RefreshProgress(int16_t groupID, uint8_t missionType, uint8_t step);
};
