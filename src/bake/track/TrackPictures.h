#pragma once

#include "bake/BakeStep.h"

class Route;
class Track;

/// Emits the minimap, named like the track, and its outline for lists, "Icon" + name. Tells the track how its
/// positions map onto the first.
void EmitTrackMaps(BakeJob& job, const std::string& name, const Route& route, Track& track);

/// Emits "TrackBack" and "RaceBack" + name: a view of the track's baked day scene from its object "Photo".
void EmitTrackPhoto(BakeJob& job);
