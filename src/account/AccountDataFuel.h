#pragma once

// The four fuels: the race's, the grand prix's and the two PvP kinds'.

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::VFuelInfo;

VFuelInfo& FuelInfo();
VFuelInfo& GPFuelInfo();
VFuelInfo& NPVPFuelInfo();
VFuelInfo& TPVPFuelInfo();
void SetFuelInfo(const VFuelInfo& fuel);
void SetGPFuelInfo(const VFuelInfo& fuel);
void SetNPVPFuelInfo(const VFuelInfo& fuel);
void SetTPVPFuelInfo(const VFuelInfo& fuel);

}  // namespace AccountData
