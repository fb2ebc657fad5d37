/*
 * Describes the probe components to reflection and turns each lifecycle hook into a journal entry.
 */
#include "engine/scene/Probe.h"

#include "engine/scene/Reflection.h"

class EarlyProbe : public Probe {
public:
    static void Describe(Type<EarlyProbe>& type) { type.Order(-1); }
};

REGISTER_COMPONENT(Probe, Component);
REGISTER_COMPONENT(EarlyProbe, Probe);

void Probe::Slot::Describe(Type<Slot>& type) { type.Field("size", &Slot::size).Field("holder", &Slot::holder); }

void Probe::Describe(Type<Probe>& type) {
    type.Field("label", &Probe::label).Field("mood", &Probe::mood).Field("tint", &Probe::tint);
    type.Field("partner", &Probe::partner).Field("slots", &Probe::slots);
    type.Field("pressed", &Probe::pressed).Field("counted", &Probe::counted);
    type.Operation("Say", &Probe::SayText).Operation("Say", &Probe::Say).Operation("Say", &Probe::SayNumber);
}

void Probe::Note(const char* hook) {
    const std::string entry = Name() + "." + hook;
    Write(entry);
    // The reaction leaves the map before it runs, so it fires once and may set a new one for the
    // same entry.
    if (auto reaction = reactions.extract(entry)) reaction.mapped()(*this);
}
