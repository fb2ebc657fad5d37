#include "modes/AutoRepeater.h"

#include "engine/core/Log.h"

bool AutoRepeater::IsRunning() {
    Unbuilt("AutoRepeater::IsRunning");
    return false;
}

void AutoRepeater::Stop() { Unbuilt("AutoRepeater::Stop"); }
