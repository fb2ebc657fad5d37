// The step that gives the car entry of the gallery its race, as a grand prix page gives its own.

#include "lobby/garage/CarEntry.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

void SetCarEntryRace(Playtest&, const Step& step) {
    const auto type = EnumFromName<Tolvenmark::ERaceType>(step.Word(0));
    if (!type) throw StepFailure(fmt::format("no race type {}", step.Word(0)));
    RequireByPath("CarEntryGallery")->GetComponentInChildren<CarEntry>()->SetRaceType(*type);
}

const StepKind carEntry("car-entry TYPE", 1, 1, SetCarEntryRace);

}  // namespace
