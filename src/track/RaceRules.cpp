/*
 * Tells a tutorial race by its track's type; without `trackInfo` it is none.
 */
#include "track/RaceRules.h"

#include "data/DictTrack.h"

bool RaceRules::isTuto() const { return trackInfo && trackInfo->m_eType() == Tolvenmark::ETrackType::Tutorial; }
