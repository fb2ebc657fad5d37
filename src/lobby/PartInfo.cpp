/*
 * Registers the card as a component; each of its operations just hands its own name to Unbuilt.
 */
#include "lobby/PartInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(PartInfo, Component);

void PartInfo::Set(int64_t, bool) { Unbuilt("PartInfo::Set"); }
void PartInfo::RegistDelegate() { Unbuilt("PartInfo::RegistDelegate"); }
void PartInfo::UnregistDelegate() { Unbuilt("PartInfo::UnregistDelegate"); }
