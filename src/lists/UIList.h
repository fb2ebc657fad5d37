#pragma once

#include "engine/scene/Component.h"

/// A list of rows bound to data.
class UIList : public Component {};
