#pragma once

// The cars, parts and racer chips that the account record holds, in the order the server sent them.

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::RecordList;
using Tolvenmark::VCarInfo;
using Tolvenmark::VPartInfo;
using Tolvenmark::VRacerChipInfo;

RecordList<VCarInfo>& CarList();
RecordList<VPartInfo>& PartList();
RecordList<VRacerChipInfo>& RacerChipList();

}  // namespace AccountData
