#include "race/UIRacerRank.h"

void UIRacerRank::Sleep() { Unbuilt("UIRacerRank::Sleep"); }

void UIRacerRank::WakeUp() { Unbuilt("UIRacerRank::WakeUp"); }

void UIRacerRank::Disconnected() { Unbuilt("UIRacerRank::Disconnected"); }
