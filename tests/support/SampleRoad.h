#pragma once

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// Builds a scene as heavy as a race: a textured road through 1200 static trees and fence blocks, six cars, hills, sun,
/// shadows, haze and sky. Answers its main camera.
Ref<Camera> BuildSampleRoad();
