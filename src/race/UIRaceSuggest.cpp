#include "race/UIRaceSuggest.h"

void UIRaceSuggest::HitCount(Tolvenmark::ESuggestType) { Unbuilt("UIRaceSuggest::HitCount"); }

void UIRaceSuggest::CheckLap(int, int) { Unbuilt("UIRaceSuggest::CheckLap"); }

void UIRaceSuggest::UseBoost(int) { Unbuilt("UIRaceSuggest::UseBoost"); }
