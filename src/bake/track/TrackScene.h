#pragma once

#include "bake/BakeStep.h"

/// Builds the job's track in the active scene with the authoring tools, and emits it by day and by night, with its
/// maps.
void BakeTrackScenes(BakeJob& job);
