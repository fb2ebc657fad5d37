/*
 * Registers the car's look, voice, fade and carried item as components.
 */
#include "track/CarPresence.h"

#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(CarLook, Component);
REGISTER_COMPONENT(CarVoice, Component);
REGISTER_COMPONENT(CarFade, Component);
REGISTER_COMPONENT(CarriedItem, Component);
