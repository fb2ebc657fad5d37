#pragma once

// The lookup of a car by its id, which knows the borrowed car too.

#include <cstdint>

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::Ptr;
using Tolvenmark::VCarInfo;

/// An owned car, or the borrowed one.
Ptr<VCarInfo> GetCar(int64_t uid);

}  // namespace AccountData
