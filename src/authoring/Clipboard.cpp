/*
 * Replaces the clipboard's contents with a field's ground and its owner's points and fences; the
 * owner must exist.
 */
#include "authoring/Clipboard.h"

#include "authoring/TrackBuilder.h"
#include "authoring/TrackField.h"

void Clipboard::CopyFrom(const TrackField& field) {
    points = field.owner->points;
    fences = field.owner->fences;
    numWidth = field.numWidth;
    numHeight = field.numHeight;
    minmax = field.minmax;
    fields = field.points;
}
