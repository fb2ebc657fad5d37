#pragma once

#include "engine/core/Ref.h"

class PropShop;
class Route;
class SceneObject;
class TrackFile;

/// Builds what follows the road's own shape: kerbs and verges, bridge decks with their piers, and tunnels.
/// What lamps can shine on goes below `lit`, the rest below `unlit`.
void BuildRoadworks(const TrackFile& file, const Route& route, const PropShop& shop, Ref<SceneObject> lit,
                    Ref<SceneObject> unlit);
