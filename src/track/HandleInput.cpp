/*
 * Makes `HandleInput` known to scene reflection as a kind of `Component`.
 */
#include "track/HandleInput.h"

#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(HandleInput, Component);
