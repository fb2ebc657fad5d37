#pragma once

#include "engine/scene/Component.h"

/// A speech balloon.
class UIEltTalkBalloon : public Component {};
