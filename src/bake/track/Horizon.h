#pragma once

#include "engine/scene/Component.h"

class TrackFile;

/// Adds the ranges, skylines and clouds that stand behind everything, and the night's moon and stars. Their meshes
/// hold directions, not places: the shader keeps them round the camera.
void BuildHorizon(const TrackFile& file, Vector3 trackMiddle, Ref<SceneObject> parent);
