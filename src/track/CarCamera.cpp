/*
 * Registers the abstract CarCamera with the engine as a Component.
 */
#include "track/CarCamera.h"

#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(CarCamera, Component);
