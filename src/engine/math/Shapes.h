/*
 * Describes rectangles, rays and boxes as plain values with the tests that layout and picking
 * need. A rectangle keeps a corner and a size, a box its two extreme corners. An empty box is
 * stored as an inverted one, which lets growing work without a special case.
 */
#pragma once

#include <optional>

#include "engine/math/Vector.h"

struct Matrix4;

/// An upright rectangle from its lowest corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // The corners must be in order, or the size turns negative and Contains is false everywhere.
    static constexpr Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // The low edges belong to the rectangle and the high ones do not, so of two side by side only
    // one contains a point on the shared edge.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& r) const {
        return r.x + r.width > x && r.x < x + width && r.y + r.height > y && r.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin;
    // At and Bounds::Intersect measure in multiples of this vector, which are distances only while
    // its length is 1.
    Vector3 direction = Vector3::Forward;  ///< Of length 1.

    constexpr Vector3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the axes. A new one is empty, and grows to hold what it is given.
struct Bounds {
    // The first point included is below this min and above max, so it replaces both.
    Vector3 min = Vector3::One * Math::Infinity;
    Vector3 max = Vector3::One * -Math::Infinity;

    static constexpr Bounds Around(Vector3 center, Vector3 size) { return {center - size / 2, center + size / 2}; }

    constexpr bool IsEmpty() const { return min.x > max.x; }
    // Without the test, an empty box would add infinity to minus infinity and give NaN.
    constexpr Vector3 Center() const { return IsEmpty() ? Vector3() : (min + max) / 2; }
    constexpr Vector3 Size() const { return IsEmpty() ? Vector3() : max - min; }
    constexpr Vector3 Extents() const { return Size() / 2; }

    constexpr void Include(Vector3 point) { Include(Bounds{point, point}); }
    constexpr void Include(const Bounds& other) {
        min = Vector3::Min(min, other.min);
        max = Vector3::Max(max, other.max);
    }
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, min), max); }

    Bounds Transformed(const Matrix4& matrix) const;
    /// How far along the ray the box begins; 0 from inside.
    std::optional<float> Intersect(const Ray& ray) const;
};
