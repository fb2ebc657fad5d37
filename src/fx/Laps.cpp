/*
 * Writes the current lap beside the race's total.
 */
#include "fx/Laps.h"

#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"

REGISTER_COMPONENT(Laps, UIRaceEffector);

void Laps::Describe(Type<Laps>& type) { type.Field("text", &Laps::text); }

void Laps::OnBegin() {
    maxLaps = RaceContext::Running()->Rules().maxLaps;
    SetLaps(1);
}

// With three laps, 0 reads as "1 / 3" and 4 as "3 / 3".
void Laps::SetLaps(int laps) { text->SetText(fmt::format("{} / {}", Math::Clamp(laps, 1, maxLaps), maxLaps)); }
