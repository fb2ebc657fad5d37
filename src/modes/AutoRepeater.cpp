#include "modes/AutoRepeater.h"

#include "engine/core/Log.h"
#include "ui/SystemMsg.h"

void AutoRepeater::Start(Type, Ref<RaceControlType>) {
    Unbuilt("AutoRepeater::Start");
    SystemMsg::Add("UI_0153");
}

bool AutoRepeater::IsRunning() {
    Unbuilt("AutoRepeater::IsRunning");
    return false;
}

void AutoRepeater::Stop() { Unbuilt("AutoRepeater::Stop"); }
