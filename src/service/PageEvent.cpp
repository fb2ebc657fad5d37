#include "service/PageEvent.h"

void PageEvent::RefreshProgress(int16_t, uint8_t, uint8_t) { Unbuilt("PageEvent::RefreshProgress"); }
