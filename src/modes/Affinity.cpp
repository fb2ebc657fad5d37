#include "modes/Affinity.h"

#include "engine/core/Log.h"

int32_t Affinity::GetStoryTalkInfo(int16_t) {
    Unbuilt("Affinity::GetStoryTalkInfo");
    return 0;
}

void Affinity::UpdateLastSelectedCharacterID() { Unbuilt("Affinity::UpdateLastSelectedCharacterID"); }
