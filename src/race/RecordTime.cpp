#include "race/RecordTime.h"

float RecordTime::GetElapsed() const {
    Unbuilt("RecordTime::GetElapsed");
    return {};
}
