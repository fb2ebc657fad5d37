/*
 * Switches a component on and off, and passes its routines to `Scheduler` and its activity and
 * ticks to `Lifecycle`.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scheduler.h"

// Before creation the flag is only stored; `Lifecycle::UpdateActivity` reads it once the component
// has been created.
void Component::SetEnabled(bool value) {
    if (std::exchange(enabled, value) == value || !owner) return;
    if (created) Lifecycle::UpdateActivity(*this);
}

const std::string& Component::TypeName() const { return type->name; }

std::string Component::Where() const { return fmt::format("{} ({})", owner->Path(), TypeName()); }

// Only the object's activity counts here: a disabled component on an active object can still start
// routines.
RoutineHandle Component::Start(Routine routine, std::string_view name) {
    if (disposed || !owner->ActiveInHierarchy()) return {};
    return Scheduler::Start(*this, std::move(routine), name);
}

void Component::Stop(std::string_view name) { Scheduler::StopNamed(*this, name); }
void Component::StopAllRoutines() { Scheduler::StopAll(*this); }

void Component::FixedTick() { Lifecycle::StopTicking(*this, TickKind::Fixed); }
void Component::Tick() { Lifecycle::StopTicking(*this, TickKind::Normal); }
void Component::LateTick() { Lifecycle::StopTicking(*this, TickKind::Late); }
