#pragma once

#include "fx/Plane.h"

/// A quad that turns to face the camera.
class Billboard : public Plane {};
