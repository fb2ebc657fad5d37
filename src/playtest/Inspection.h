#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

/// The active ones of these objects and of all below them, depth first.
std::vector<Ref<SceneObject>> ActiveObjects(const std::vector<Ref<SceneObject>>& tops);

/// What the object's own text reads, without its markup.
std::optional<std::string> ShownText(Ref<SceneObject> object);

/// The middle of a canvas object in screen pixels. Throws a `StepFailure` for any other object.
Vector2 ScreenMiddle(Ref<SceneObject> object);

/// A screen point at which a press reaches the object. Throws a `StepFailure` that says what is in the way.
Vector2 PointToTap(Ref<SceneObject> object);

/// Where a press reaches the object, if it is a control and nothing covers it.
std::optional<Vector2> PointOfControl(Ref<SceneObject> object);

/// What a player would see as broken, one line a fault: texts that overflow, break a word (saying where), show a key or
/// lack a glyph, labels that best fit drew far smaller than the others of their row, and missing pictures.
std::vector<std::string> VisibleFaults();

/// Whether a text holds what looks like a text key ("UI_0042") or an unfilled placeholder ("_1_").
bool ShowsTextKey(std::string_view text);

/// A point of a canvas object on the screen, in pixels: share (0, 0) is its lower left corner and (1, 1) its upper
/// right. Throws a `StepFailure` for an object on no canvas.
Vector2 ScreenPoint(Ref<SceneObject> object, Vector2 share);

/// The height on the screen, in pixels from its top, of a point of a canvas object: share 0 is its bottom edge and 1
/// its top.
float ScreenHeightAt(Ref<SceneObject> object, float share);
