/*
 * Logs an error at creation when its object is not static, and changes nothing.
 */
#include "fx/StaticBatching.h"

#include "data/STR.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(StaticBatching, Component);

void StaticBatching::OnCreate() {
    if (!Owner()->IsStatic()) Log::Error("{}", STR::BLUE("It's not Static batching '" + Name() + "'"));
}
