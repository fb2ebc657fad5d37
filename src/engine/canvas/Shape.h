#pragma once

#include <vector>

#include "engine/canvas/CanvasMesh.h"

/// A flat plate that fills a rectangle: square, rounded, or slanted at either end. Plates are drawn as geometry
/// with a one-pixel fringe, so they are sharp at any size, keep their angle at any height, and share a batch with text.
struct Shape {
    float radius = 0;  ///< of the corners; anything large gives a pill or a disc
    Vector2 slant;     ///< of the left and the right end, in degrees off the vertical; positive leans right
    float stroke = 0;  ///< above 0, only a rim this wide is drawn

    bool IsPlain() const { return radius == 0 && slant == Vector2::Zero && stroke == 0; }

    /// The convex outline, clockwise, `inset` inside the plate's edge. Every inset gives as many points.
    void Trace(const Rect& rect, float inset, std::vector<Vector2>& outline) const;
    /// `pixel` is the size of a screen pixel in the rectangle's units.
    void Build(const Rect& rect, Vector2 uv, Color color, float pixel, CanvasMesh& mesh) const;
};
