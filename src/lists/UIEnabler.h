#pragma once

#include "engine/scene/Component.h"

/// Greys out and disables its object.
class UIEnabler : public Component {};
